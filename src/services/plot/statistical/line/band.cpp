/*
 * Draws pairs of series as shaded bands: series 2b is the lower bound of band b and series 2b + 1
 * the upper. render finds the common value range, sets up a Scale from it and writes for each band
 * the filled area, two dashed bounds, the middle line and its markers. The x labels and, from two
 * bands on, the legend follow.
 */
#include "services/plot/statistical/line/band.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/lenient.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::band {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;
constexpr std::int32_t LEGEND_ROOM = 160;
constexpr std::int32_t BOTTOM_ROOM = 86;
constexpr std::size_t DATA_X_BYTES = 16;
constexpr std::size_t TICK_LABEL_BYTES = 12;
constexpr std::size_t MOST_MARKERS = 200;
constexpr std::size_t PAGE_BYTES = 18096;
constexpr std::size_t POINT_BYTES = 220;
constexpr std::size_t LABEL_BYTES = 120;
constexpr std::size_t MOST_RESERVED = std::size_t{1} << 28;

// Takes the suffix off as often as it occurs at the end. The suffix must not be empty: every text
// ends with the empty one, and the loop would not stop.
std::string_view drop_every(std::string_view s, std::string_view suffix) {
    while (s.ends_with(suffix)) s.remove_suffix(suffix.size());
    return s;
}

// Turns a point index and a value into pixels. The value share is subtracted from 1 because SVG y
// grows downward, so ymin lies at the bottom of the plot.
struct Scale {
    double ymin = 0.0;
    double divisor = 1.0;
    double dx = 0.0;
    double plot_height = 0.0;

    double x(std::size_t i) const { return static_cast<double>(LEFT) + static_cast<double>(i) * dx; }
    double y(double v) const { return static_cast<double>(TOP) + plot_height * (1.0 - (v - ymin) / divisor); }
};

void put_point(std::string& page, double x, double y) {
    kit::put_f2(page, x);
    page += ',';
    kit::put_f2(page, y);
}

}  // namespace

std::string_view band_label(std::string_view low_name) {
    std::string_view label = chart_input::trim_trailing_white_space(low_name);
    // The order matters: "cpuLow_low" loses both endings and gives "cpu", while "cpu_lowLow" loses
    // only the last and keeps "cpu_low". The result is a view, so the caller copies it into the
    // legend.
    label = drop_every(label, "_low");
    label = drop_every(label, " low");
    return drop_every(label, "Low");
}

std::string render(const LineSpec& spec) {
    const std::size_t s_count = spec.series.size();
    const std::size_t n = spec.x_labels.size();
    double vmin = std::numeric_limits<double>::infinity();
    double vmax = -std::numeric_limits<double>::infinity();
    for (const NamedSeries& s : spec.series) {
        for (double v : s.values) {
            if (!std::isfinite(v)) continue;
            vmin = std::min(vmin, v);
            vmax = std::max(vmax, v);
        }
    }
    // Without a finite value vmin is still infinity and vmax minus infinity, so the last test
    // fails and nothing is drawn.
    if (s_count < 2 || n == 0 || !(vmin <= vmax)) return {};

    // Values from 10 to 20 get a pad of 0.8, so the axis starts at 9.2 and spans 11.6.
    const double pad = 0.08 * std::max(vmax - vmin, 1e-9);
    const double ymin = vmin - pad;
    const double yrange = (vmax + pad) - ymin;
    // With an odd number of series the last one has no partner and gets no band, though its values
    // have already counted toward the range.
    const std::size_t bands = s_count / 2;

    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    // Room for the legend is taken only from two bands on; this condition has to match the one
    // that draws the legend at the end.
    const std::int32_t pw = kit::wrap_sub(width, s_count >= 4 ? LEFT + LEGEND_ROOM : LEFT);
    const std::int32_t ph = kit::wrap_sub(height, BOTTOM_ROOM);
    // Both lower limits prevent a division by zero: one for a range that rounding has reduced to
    // nothing, one for a single x label.
    const Scale scale{ymin, std::max(yrange, 1e-9),
                      static_cast<double>(pw) / static_cast<double>(std::max<std::size_t>(n - 1, 1)),
                      static_cast<double>(ph)};

    // Reserved for what is drawn: the points of each band and the labels.
    std::size_t drawn = 0;
    for (std::size_t b = 0; b < bands; ++b) {
        drawn += std::min({n, spec.series[2 * b].values.size(), spec.series[2 * b + 1].values.size()});
    }
    // The counts are capped before they are multiplied, so the products cannot overflow a 64-bit
    // size. Two bands of 100 points under 100 labels reserve 18096 + 44000 + 12000 = 74096 bytes.
    const std::size_t reserve = std::min(MOST_RESERVED, PAGE_BYTES + std::min(drawn, MOST_RESERVED) * POINT_BYTES +
                                                            std::min(n, MOST_RESERVED) * LABEL_BYTES);
    common::Frame f = common::Frame::begin(spec.title, width, height, LEFT, TOP, pw, ph, reserve);
    std::string& page = f.page;
    write_axes_frame(page, spec, false, pw, ph, ymin, yrange);

    std::vector<std::string> legend;
    legend.reserve(bands);
    std::string label;
    for (std::size_t b = 0; b < bands; ++b) {
        const std::vector<double>& low = spec.series[2 * b].values;
        const std::vector<double>& high = spec.series[2 * b + 1].values;
        // Added before the empty band is skipped, so that entry b of the legend still belongs to
        // band b and its palette colour.
        legend.emplace_back(band_label(spec.series[2 * b].name));
        const std::size_t m = std::min({n, low.size(), high.size()});
        if (m == 0) continue;
        const std::string colour = kit::hex_color(common::palette_color(spec.palette, b));
        // Escaped once here and reused by the group and each of its markers.
        label.clear();
        kit::escape_xml(label, legend.back());

        page += "<g data-series=\"";
        kit::put_uint(page, b);
        page += "\" data-lbl=\"";
        page += label;
        page += "\"><path d=\"M ";
        put_point(page, scale.x(0), scale.y(high[0]));
        for (std::size_t i = 1; i < m; ++i) {
            page += " L ";
            put_point(page, scale.x(i), scale.y(high[i]));
        }
        // Comes back along the lower bound from right to left, which closes the area without
        // crossing it. The test before the decrement lets the unsigned index stop at 0.
        for (std::size_t i = m; i-- > 0;) {
            page += " L ";
            put_point(page, scale.x(i), scale.y(low[i]));
        }
        page += " Z\" fill=\"";
        page += colour;
        page += "\" fill-opacity=\"0.20\" stroke=\"none\"/>";

        for (const std::vector<double>* bound : {&low, &high}) {
            page += "<polyline points=\"";
            for (std::size_t i = 0; i < m; ++i) {
                if (i > 0) page += ' ';
                put_point(page, scale.x(i), scale.y((*bound)[i]));
            }
            page += "\" fill=\"none\" stroke=\"";
            page += colour;
            page += "\" stroke-width=\"1\" stroke-opacity=\"0.55\" stroke-dasharray=\"3,3\"/>";
        }

        page += "<polyline points=\"";
        for (std::size_t i = 0; i < m; ++i) {
            if (i > 0) page += ' ';
            put_point(page, scale.x(i), scale.y((low[i] + high[i]) * 0.5));
        }
        page += "\" fill=\"none\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"2.4\"/>";

        // m / 200 rounded up, which keeps the markers at 200 or fewer: 500 points give a stride of
        // 3 and 167 markers.
        const std::size_t stride = std::max<std::size_t>(1, m / MOST_MARKERS + (m % MOST_MARKERS != 0 ? 1 : 0));
        for (std::size_t i = 0; i < m; i += stride) {
            const double mid = (low[i] + high[i]) * 0.5;
            // The index counts n places per band even when the band is shorter or markers are
            // skipped, so a point keeps its hover slot: with 12 labels, point 3 of band 2 is 27.
            page += "<circle data-idx=\"";
            // Wraps like every index of a page; only absurd inputs get there.
            kit::put_uint(page, static_cast<std::uint64_t>(b) * n + i);
            page += "\" data-lbl=\"";
            page += label;
            page += "\" data-x=\"";
            kit::escape_xml(page, kit::utf8_cut(spec.x_labels[i], DATA_X_BYTES));
            page += "\" data-y=\"";
            kit::put_f2(page, mid);
            page += "\" cx=\"";
            kit::put_f2(page, scale.x(i));
            page += "\" cy=\"";
            kit::put_f2(page, scale.y(mid));
            page += "\" r=\"3.2\" fill=\"";
            page += colour;
            page += "\" stroke=\"#fff\" stroke-width=\"1.2\"/>";
        }
        page += "</g>";
    }

    const std::int32_t tick_y = kit::wrap_add(TOP, static_cast<std::int64_t>(ph) + 16);
    // Every x label is written, also those beyond the end of a shorter band.
    for (std::size_t i = 0; i < n; ++i) {
        page += "<text x=\"";
        kit::put_f2(page, scale.x(i));
        page += "\" y=\"";
        kit::put_int(page, tick_y);
        page += x_label_anchor(scale.x(i), width);
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" class=\"tw-xt\">";
        kit::escape_xml(page, kit::utf8_cut(spec.x_labels[i], TICK_LABEL_BYTES));
        page += "</text>";
    }
    if (s_count >= 4) f.legend_pos(legend, spec.palette, spec.legend_position);
    return std::move(f).html(hover::slots_to_json(spec.hover_slots));
}

}  // namespace tarn::line::band
