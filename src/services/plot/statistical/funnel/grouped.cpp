#include "services/plot/statistical/funnel/grouped.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::funnel::grouped {
namespace {

constexpr std::size_t STAGE_LABEL_BYTES = 22;
constexpr std::size_t LEGEND_NAME_BYTES = 16;
constexpr double NAME_PX = 11;
constexpr double VALUE_PX = 11;

// Value i of a series as the funnel counts it: missing, negative and NaN are 0.
double counted(const NamedSeries& s, std::size_t i) {
    return i < s.values.size() && s.values[i] > 0.0 ? s.values[i] : 0.0;
}

void put_xy(std::string& out, double x, std::int64_t y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_int(out, y);
}

}  // namespace

std::size_t stages_drawn(std::size_t stages, std::size_t series) {
    if (series == 0 || stages <= MAX_SEGMENTS / series) return stages;
    return MAX_SEGMENTS / series;
}

std::string render(const FunnelSpec& spec) {
    const std::size_t series = spec.series.size();
    if (spec.labels.empty() || series == 0) return {};
    // Stages times series segments are drawn whatever the series hold: past
    // the cap only the first stages are drawn.
    const std::size_t n = stages_drawn(spec.labels.size(), series);
    if (n < spec.labels.size()) {
        std::fprintf(stderr, "tarnwick: grouped funnel cut to its first %zu stages (at most %zu segments)\n", n,
                     MAX_SEGMENTS);
    }

    std::vector<double> totals(n, -0.0);
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& s : spec.series) totals[i] += counted(s, i);
        largest = std::max(largest, totals[i]);
    }
    largest = std::max(largest, 1e-12);
    const std::int64_t width = spec.width, height = spec.height;
    const std::int64_t pw = width - 280 >= 2 ? width - 280 : 1;
    const std::int64_t avail = height - 40 >= 2 ? height - 40 : 1;
    const std::int64_t stages = static_cast<std::int64_t>(std::max<std::size_t>(n, 1));
    const std::int64_t h = (avail - 3 * (stages - 1)) / stages;
    const double scale = static_cast<double>(pw) / largest;
    const double cx = static_cast<double>(150 + pw / 2);
    const std::int64_t pitch = h + 3;

    // Stages lower than a line of their names, names longer than their
    // margin, or values of neighbouring segments that reach into each other:
    // the page then fits the names and the values.
    const auto value_width = [&](double v) {
        std::string text;
        kit::put_f2(text, v);
        return tarn::common::name_width_bound(text, VALUE_PX);
    };
    // A segment writes its value where the value stands on it whole: a
    // segment lower than the value's line or narrower than its number would
    // put it on the card and the segments around (in the ink of its own
    // fill, which does not read there); its tooltip holds it.
    const auto value_shown = [&](double v, double w_top, double w_bot) {
        if (!(w_bot > 16.0 && spec.show_text && h >= 12)) return false;
        std::string text;
        kit::put_f2(text, v);
        // The run is reckoned at wide letters: a number's digits and point
        // are about a tenth narrower.
        return 0.9 * tarn::common::text_run(text, VALUE_PX) <= (w_top + w_bot) / 2;
    };
    bool fitted = tarn::common::names_crowd_down(n, static_cast<double>(pitch), NAME_PX);
    for (std::size_t i = 0; i < n && !fitted; ++i) {
        fitted = tarn::common::name_overruns(kit::utf8_cut(spec.labels[i], STAGE_LABEL_BYTES), 136, NAME_PX);
        // The last drawn value's half width and where its segment's middle stands.
        double last_half = -1, last_mid = 0, x = 0;
        for (std::size_t s = 0; s < series && !fitted && spec.show_text; ++s) {
            const double w = counted(spec.series[s], i) * scale;
            if (value_shown(counted(spec.series[s], i), counted(spec.series[s], i == 0 ? 0 : i - 1) * scale, w)) {
                const double half = value_width(counted(spec.series[s], i)) / 2, mid = x + w / 2;
                fitted = last_half >= 0 && last_half + half + 3 > mid - last_mid;
                last_half = half;
                last_mid = mid;
            }
            x += w;
        }
    }

    std::string svg;
    svg.reserve(n * series * 220 + 2048);
    const slope::common::FrameInput frame = spec.frame();
    slope::common::open_svg(svg, frame);

    std::vector<std::string> names(series);
    std::vector<double> prev(series);
    for (std::size_t s = 0; s < series; ++s) {
        kit::escape_xml(names[s], spec.series[s].name);
        prev[s] = counted(spec.series[s], 0);
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t y_top = 20 + static_cast<std::int64_t>(i) * pitch;
        const std::int64_t y_bot = y_top + h;
        const std::int64_t y_text = y_top + h / 2 + 4;
        double above = 0.0;
        for (double p : prev) above += p;
        double x_top = cx - above * scale * 0.5;
        double x_bot = cx - totals[i] * scale * 0.5;
        for (std::size_t s = 0; s < series; ++s, ++k) {
            const double v = counted(spec.series[s], i);
            const double w_top = prev[s] * scale;
            const double w_bot = v * scale;
            svg += R"(<path data-idx=")";
            kit::put_uint(svg, k);
            svg += R"(" data-lbl=")";
            svg += names[s];
            svg += R"(" data-group=")";
            svg += names[s];
            svg += R"(" data-v=")";
            kit::put_f2(svg, v);
            svg += R"(" d="M)";
            put_xy(svg, x_top, y_top);
            svg += " L";
            put_xy(svg, x_top + w_top, y_top);
            svg += " L";
            put_xy(svg, x_bot + w_bot, y_bot);
            svg += " L";
            put_xy(svg, x_bot, y_bot);
            svg += R"( Z" fill=")";
            const std::uint32_t colour = tarn::common::palette_color(spec.palette, s);
            kit::put_hex_color(svg, colour);
            svg += R"(" opacity="0.9"/>)";
            if (value_shown(v, w_top, w_bot)) {
                svg += R"(<text class="tw-val" x=")";
                kit::put_f2(svg, x_bot + w_bot * 0.5);
                svg += R"(" y=")";
                kit::put_int(svg, y_text);
                svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" font-weight="700" )"
                       R"(fill=")";
                tarn::common::put_fill_ink(svg, kit::blend_colour(colour, 0.9, 0xffffff), 0xffffff, "#fff");
                svg += R"(" pointer-events="none">)";
                kit::put_f2(svg, v);
                svg += "</text>";
            }
            x_top += w_top;
            x_bot += w_bot;
            prev[s] = v;
        }
        svg += R"(<text x="138" y=")";
        kit::put_int(svg, y_text);
        svg += fitted ? R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="11" fill="#374151" class="tw-nm">)"
                      : R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="11" fill="#374151">)";
        kit::escape_xml(svg, kit::utf8_cut(spec.labels[i], STAGE_LABEL_BYTES));
        svg += "</text>";
    }

    const std::int64_t legend_x = width - 106;
    svg += R"(<text x=")";
    kit::put_int(svg, legend_x);
    svg += R"(" y="30" font-family="Arial,sans-serif" font-size="11" font-weight="700" fill="#374151">group</text>)";
    for (std::size_t s = 0; s < series; ++s) {
        const std::int64_t y = 50 + 20 * static_cast<std::int64_t>(s);
        svg += R"(<rect x=")";
        kit::put_int(svg, legend_x);
        svg += R"(" y=")";
        kit::put_int(svg, y - 9);
        svg += R"(" width="11" height="11" rx="2" fill=")";
        kit::put_hex_color(svg, tarn::common::palette_color(spec.palette, s));
        svg += R"("/><text x=")";
        kit::put_int(svg, width - 90);
        svg += R"(" y=")";
        kit::put_int(svg, y);
        svg += R"(" font-family="Arial,sans-serif" font-size="10.5" fill="#374151">)";
        kit::escape_xml(svg, kit::utf8_cut(spec.series[s].name, LEGEND_NAME_BYTES));
        svg += "</text>";
    }
    // The title stands with the values: the first stage's values, on stages
    // this low, reach up to it and give way.
    return slope::common::finalize(std::move(svg), frame, fitted ? ".tw-nm;.tw-ttl,.tw-val" : "");
}

}  // namespace tarn::funnel::grouped
