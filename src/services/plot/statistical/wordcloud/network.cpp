#include "services/plot/statistical/wordcloud/network.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/wordcloud/common.h"
#include "services/plot/statistical/wordcloud/network_labels.h"
#include "services/plot/statistical/wordcloud/word_marks.h"

namespace tarn::wordcloud::common {
namespace {

constexpr double GOLDEN_ANGLE = 2.399963229728653;

void put_point(std::string& svg, double x, double y) {
    kit::put_f2(svg, x);
    svg += ',';
    kit::put_f2(svg, y);
}

}  // namespace

void render_network(std::string& page, const WordCloudSpec& spec) {
    page.clear();
    const std::optional<PreparedWords> prepared = prepare(spec);
    if (!prepared) return;
    const PreparedWords& p = *prepared;
    const std::size_t n = p.words.size();

    std::string svg;
    const std::size_t links = std::min(spec.edges_i.size(), spec.edges_j.size());
    svg.reserve(marks::reserve_bytes(n + links / 2, 360, 4096));
    tarn::common::svg_open(svg, spec.width, spec.height);
    svg_title(svg, spec.width, spec.title);

    double v_max = 1;
    for (double v : p.values)
        if (v > v_max) v_max = v;
    const double width = spec.width, height = spec.height;
    const double area = height - p.top;
    const double cx = width / 2, cy = p.top + area / 2;
    const double radius = 0.4 * std::min(area, width);
    std::vector<double> x(n), y(n);
    for (std::size_t j = 0; j < n; ++j) {
        const double angle = static_cast<double>(j) * GOLDEN_ANGLE;
        const double rho = 0.12 * radius + 0.95 * radius * (1 - p.values[j] / v_max);
        x[j] = cx + rho * std::cos(angle);
        y[j] = cy + rho * std::sin(angle);
    }

    svg += "<g class=\"tw-edges\" pointer-events=\"none\">";
    for (std::size_t k = 0; k < links; ++k) {
        const std::int32_t a = spec.edges_i[k], b = spec.edges_j[k];
        if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n) continue;
        const double weight = k < spec.edges_w.size() ? std::sqrt(std::fabs(spec.edges_w[k])) * 0.9 + 0.3 : 1.2;
        const double x1 = x[a], y1 = y[a], x2 = x[b], y2 = y[b];
        svg += "<path d=\"M";
        put_point(svg, x1, y1);
        svg += " Q";
        put_point(svg, (x1 + x2) / 2 + 0.12 * (y2 - y1), (y1 + y2) / 2 - 0.12 * (x2 - x1));
        svg += ' ';
        put_point(svg, x2, y2);
        svg += "\" stroke=\"";
        // Links take the colour of their first end's rank.
        kit::put_hex_color(svg, tarn::common::palette_color(spec.palette, static_cast<std::size_t>(a)));
        svg += "\" stroke-opacity=\"0.30\" stroke-width=\"";
        kit::put_f2(svg, raise_then_lower(weight, 0.4, 3.0));
        svg += "\" fill=\"none\"/>";
    }
    std::vector<double> radii(n), fonts(n);
    for (std::size_t j = 0; j < n; ++j) {
        radii[j] = raise_then_lower(4 + 14 * p.values[j] / v_max, 3, 22);
        // Crossed label bounds (min_font above 0.6 max_font): the upper one wins.
        fonts[j] = raise_then_lower(0.55 * p.sizes[j], spec.min_font, 0.6 * spec.max_font);
    }
    const std::vector<NodeLabel> labels = place_node_labels({x, y, radii, p.words, fonts, width, height, p.top});
    // A label that found no place clear of those before it (a crowd, or
    // names too long for the picture) is left to its node's tooltip, and
    // the page fits what still reaches past the picture or over another
    // label once it is laid out (shortened with an ellipsis, the whole name
    // in its tooltip). Labels that all stand clear are written as placed.
    // Labels placed apart from every earlier one all meet none kept before
    // them, so the boxes are read again only where one is not.
    std::vector<char> shown(n, 1);
    bool fitted = false, all_apart = true;
    for (const NodeLabel& l : labels) {
        if (!(l.left >= 0 && l.right <= width && l.top >= 0 && l.bottom <= height)) fitted = true;
        all_apart = all_apart && l.apart;
    }
    if (!all_apart) {
        tarn::common::NamesKeptClear kept(width, height);
        for (std::size_t j = 0; j < n; ++j) {
            const NodeLabel& l = labels[j];
            if (!kept.keep({l.left, l.top, l.right, l.bottom})) {
                shown[j] = 0;
                fitted = true;
            }
        }
    }

    svg += "</g><g class=\"tw-nodes\">";
    for (std::size_t j = 0; j < n; ++j) {
        const double v = p.values[j], r = radii[j], font = fonts[j];
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, p.source_index[j]);
        svg += "<g";
        marks::tooltip_attrs(svg, static_cast<std::int64_t>(j), p.words[j], v, marks::share(v, p.total));
        svg += " style=\"cursor:pointer\"><circle cx=\"";
        kit::put_f2(svg, x[j]);
        svg += "\" cy=\"";
        kit::put_f2(svg, y[j]);
        svg += "\" r=\"";
        kit::put_f2(svg, r);
        svg += "\" fill=\"";
        kit::put_hex_color(svg, colour);
        svg += "\" fill-opacity=\"0.85\" stroke=\"#0f172a\" stroke-opacity=\"0.25\" stroke-width=\"0.8\"/><text x=\"";
        kit::put_f2(svg, labels[j].x);
        svg += "\" y=\"";
        kit::put_f2(svg, labels[j].y);
        svg += labels[j].anchor == LabelAnchor::start ? "\" text-anchor=\"start"
               : labels[j].anchor == LabelAnchor::end ? "\" text-anchor=\"end"
                                                      : "\" text-anchor=\"middle";
        svg += "\" font-family=\"'Segoe UI',Arial,sans-serif\" font-weight=\"700\" font-size=\"";
        kit::put_f2(svg, font);
        svg += !fitted ? "\" fill=\"#0f172a\">" : shown[j] ? "\" fill=\"#0f172a\" class=\"tw-nm\">"
                                                : "\" fill=\"#0f172a\" class=\"tw-nm\" display=\"none\">";
        kit::escape_xml(svg, p.words[j]);
        svg += "</text></g>";
    }
    svg += "</g></svg>";
    if (fitted) tarn::common::put_name_fit(svg, ".tw-nm");
    finalize_with_bg(page, spec, svg, background_of(spec));
}

}  // namespace tarn::wordcloud::common
