#include "services/plot/statistical/wordcloud/labelmap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::labelmap {
namespace {

struct Bounds {
    double xmin = std::numeric_limits<double>::infinity();
    double xmax = -std::numeric_limits<double>::infinity();
    double ymin = std::numeric_limits<double>::infinity();
    double ymax = -std::numeric_limits<double>::infinity();
    double xspan = 0;
    double yspan = 0;
};

// A NaN span, or one below a millionth, becomes a millionth.
double held_span(double span) { return span >= 0.000001 ? span : 0.000001; }

Bounds bounds_of(const WordCloudSpec& spec, std::size_t n) {
    Bounds b;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = spec.points_x[i];
        const double y = spec.points_y[i];
        if (x < b.xmin) b.xmin = x;
        if (x > b.xmax) b.xmax = x;
        if (y < b.ymin) b.ymin = y;
        if (y > b.ymax) b.ymax = y;
    }
    b.xspan = held_span(b.xmax - b.xmin);
    b.yspan = held_span(b.ymax - b.ymin);
    return b;
}

// The category of point i: its entry, values below 1 taken as 0; 0 past the list.
std::int64_t category_of(const WordCloudSpec& spec, std::size_t i) {
    if (i >= spec.category_indices.size()) return 0;
    const std::int32_t c = spec.category_indices[i];
    return c < 1 ? 0 : c;
}

// A cluster's label: its cluster's middle (cx, cy), the end of its leader
// (x2) and its anchor (tx, text-anchor) at the level ly.
struct Placed {
    std::size_t k = 0;
    double cx = 0, cy = 0, ly = 0, x2 = 0, tx = 0;
    std::string_view anchor = "middle";
};

void put_attr(std::string& svg, std::string_view name, double v) {
    svg += ' ';
    svg += name;
    svg += "=\"";
    kit::put_f2(svg, v);
    svg += '"';
}

}  // namespace

void render(std::string& page, const WordCloudSpec& spec) {
    const double W = spec.width;
    const double H = spec.height;
    const double top = spec.title.empty() ? 12.0 : 42.0;
    std::string svg;
    svg.reserve(8192);
    tarn::common::svg_open(svg, spec.width, spec.height);
    common::svg_title(svg, spec.width, spec.title);

    const std::size_t n = std::min(spec.points_x.size(), spec.points_y.size());
    if (n > 0) {
        const Bounds b = bounds_of(spec, n);
        auto px = [&](double x) { return 16 + (x - b.xmin) / b.xspan * (W - 32); };
        auto py = [&](double y) { return top + (1 - (y - b.ymin) / b.yspan) * (H - top - 16); };

        svg.reserve(svg.size() + n * 96 + 64);
        svg += "<g class=\"tw-points\" pointer-events=\"none\">";
        for (std::size_t i = 0; i < n; ++i) {
            svg += "<circle";
            put_attr(svg, "cx", px(spec.points_x[i]));
            put_attr(svg, "cy", py(spec.points_y[i]));
            svg += " r=\"1.6\" fill=\"";
            kit::put_hex_color(svg, tarn::common::palette_color(spec.palette,
                                                                static_cast<std::size_t>(category_of(spec, i))));
            svg += "\" fill-opacity=\"0.55\"/>";
        }
        svg += "</g>";

        // K counts every category index, in 64 bits (an empty list or
        // negative entries count as 0); only the categories that can get a
        // label are summed, so a huge index costs nothing.
        std::int64_t largest = 0;
        for (std::int32_t c : spec.category_indices) largest = std::max<std::int64_t>(largest, c);
        const std::uint64_t k_count = static_cast<std::uint64_t>(largest) + 1;
        const std::size_t labelled =
            static_cast<std::size_t>(std::min<std::uint64_t>(k_count, spec.cluster_labels.size()));
        std::vector<double> sum_x(labelled, 0.0);
        std::vector<double> sum_y(labelled, 0.0);
        std::vector<std::uint64_t> count(labelled, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<std::uint64_t>(category_of(spec, i));
            if (c >= labelled) continue;
            sum_x[c] += spec.points_x[i];
            sum_y[c] += spec.points_y[i];
            ++count[c];
        }

        // Each label right of its cluster's middle, or left where it would
        // run past the right edge; a label too long for either side starts
        // at its leader on the roomier one. Where one may reach past the
        // picture the page fits the labels once laid out (what reaches past
        // it shortened with an ellipsis, the whole label in its tooltip).
        const double f = std::min(spec.max_font, std::max(spec.min_font, 11.0));
        std::vector<Placed> placed;
        bool fitted = false;
        for (std::size_t k = 0; k < labelled && !spec.cluster_labels.empty(); ++k) {
            if (count[k] == 0) continue;
            const std::string& label = spec.cluster_labels[k];
            const double n_k = static_cast<double>(count[k]);
            Placed l{k, px(sum_x[k] / n_k), py(sum_y[k] / n_k)};
            const double w = common::text_box_width(label, f, 14);
            l.ly = std::min(H - 18, std::max(top + 8, l.cy - 6));
            const bool right = !(l.cx + 30 + w > W - 4);
            if (right || l.cx - 30 - w >= 0) {
                const double lx = right ? l.cx + 30 : l.cx - 30 - w;
                l.x2 = l.cx < lx ? lx : lx + w;
                l.tx = lx + w / 2;
                const double reach = tarn::common::name_width_bound(label, f) / 2;
                if (!(l.tx - reach >= 0 && l.tx + reach <= W)) fitted = true;
            } else {
                const bool on_right = W - l.cx >= l.cx;
                l.x2 = l.tx = on_right ? l.cx + 30 : l.cx - 30;
                l.anchor = on_right ? "start" : "end";
                fitted = true;
            }
            placed.push_back(l);
        }
        svg += "<g class=\"tw-labels\">";
        for (const Placed& l : placed) {
            svg += "<line";
            put_attr(svg, "x1", l.cx);
            put_attr(svg, "y1", l.cy);
            put_attr(svg, "x2", l.x2);
            put_attr(svg, "y2", l.ly + 7);
            svg += " stroke=\"#475569\" stroke-width=\"0.6\" stroke-opacity=\"0.65\"/><text";
            put_attr(svg, "x", l.tx);
            put_attr(svg, "y", l.ly + 11);
            svg += " text-anchor=\"";
            svg += l.anchor;
            svg += "\" font-family=\"'Segoe UI',Arial,sans-serif\" font-weight=\"700\"";
            put_attr(svg, "font-size", f);
            // The word in its palette colour, a shade of it that reads on the card.
            svg += " fill=\"";
            kit::put_hex_color(svg, kit::ink_in_hue(0xffffff, tarn::common::palette_color(spec.palette, l.k)));
            svg += fitted ? "\" class=\"tw-lm\">" : "\">";
            kit::escape_xml(svg, spec.cluster_labels[l.k]);
            svg += "</text>";
        }
        svg += "</g></svg>";
        if (fitted) tarn::common::put_name_fit(svg, ".tw-lm");
    } else {
        svg += "</svg>";
    }
    common::finalize_with_bg(page, spec, svg, common::background_of(spec));
}

}  // namespace tarn::wordcloud::labelmap
