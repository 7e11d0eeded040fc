#include "services/plot/statistical/funnel/compare.h"

#include <algorithm>
#include <cstdint>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/funnel/common.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::funnel::compare {
namespace {

constexpr std::size_t STAGE_NAME_BYTES = 16;
constexpr std::string_view JOIN = " \xc2\xb7 ";  // a blank, a middle dot, a blank

// A share with one decimal and "%"; 0.0% when the denominator is not above 0.
void put_share(std::string& out, double v, double of) {
    kit::put_fixed(out, of > 0.0 ? v / of * 100.0 : 0.0, 1);
    out += '%';
}

}  // namespace

std::string value_text(std::string_view text_info, std::span<const double> values, std::size_t j, double sum) {
    const double v = values[j];
    std::string text;
    bool first = true;
    std::size_t start = 0;
    while (start <= text_info.size()) {
        std::size_t end = text_info.find('+', start);
        if (end == std::string_view::npos) end = text_info.size();
        const std::string_view part = text_info.substr(start, end - start);
        start = end + 1;
        if (part != "value" && part != "percent_initial" && part != "percent_total" && part != "percent_previous")
            continue;
        if (!first) text += JOIN;
        first = false;
        if (part == "value") {
            if (v >= 1'000'000.0) {
                kit::put_fixed(text, v / 1'000'000.0, 1);
                text += 'M';
            } else if (v >= 1000.0) {
                kit::put_fixed(text, v / 1000.0, 1);
                text += 'k';
            } else {
                kit::put_shortest(text, v);
            }
        } else if (part == "percent_initial") {
            put_share(text, v, values[0]);
        } else if (part == "percent_total") {
            put_share(text, v, sum);
        } else {
            put_share(text, v, values[j == 0 ? 0 : j - 1]);
        }
    }
    return text;
}

std::string render(const FunnelSpec& spec) {
    const std::size_t n = spec.series.size();
    if (n == 0) return {};
    std::size_t all_values = 0;
    for (const auto& s : spec.series) all_values += s.values.size();
    const std::int64_t between = 24 * static_cast<std::int64_t>(n - 1);
    const std::int64_t cw = (static_cast<std::int64_t>(spec.width) - 40 - between) / static_cast<std::int64_t>(n);

    std::string svg;
    svg.reserve(all_values * 260 + 2048);
    const slope::common::FrameInput frame = spec.frame();
    slope::common::open_svg(svg, frame);
    std::int64_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& values = spec.series[i].values;
        if (values.empty()) continue;
        const std::vector<std::string>* names = i < spec.category_series.size() ? &spec.category_series[i] : nullptr;
        double top = 0.0, sum = 0.0;
        for (double v : values) {
            if (v > top) top = v;  // NaN never compares greater
            sum += v;
        }
        top = std::max(top, 1e-12);
        const std::int64_t centre = 20 + cw / 2 + static_cast<std::int64_t>(i) * (cw + 24);
        const std::int64_t m = static_cast<std::int64_t>(values.size());
        const std::int64_t h = (static_cast<std::int64_t>(spec.height) - 80 - 2 * (m - 1)) / m;
        const std::int32_t width = kit::clamp_i32(cw);
        std::string name;
        kit::escape_xml(name, spec.series[i].name);

        svg += R"(<text x=")";
        kit::put_int(svg, centre);
        svg += R"(" y="36" text-anchor="middle" font-family="Arial,sans-serif" font-size="12" font-weight="700" )"
               R"(fill="#374151">)";
        svg += name;
        svg += "</text>";
        const std::uint32_t color = tarn::common::palette_color(spec.palette, i);
        double previous = 1.0;
        for (std::size_t j = 0; j < values.size(); ++j, ++k) {
            const double ratio = values[j] / top;
            const std::int64_t wt = common::stage_width(previous, width);
            const std::int64_t wb = common::stage_width(ratio, width);
            previous = ratio;
            const std::int64_t y0 = 50 + static_cast<std::int64_t>(j) * (h + 2);
            const std::int64_t y1 = y0 + h;
            svg += R"(<path data-idx=")";
            kit::put_int(svg, k);
            svg += R"(" data-lbl=")";
            svg += name;
            svg += R"(" data-group=")";
            svg += name;
            svg += R"(" d="M )";
            kit::put_int(svg, centre - wt / 2);
            svg += ' ';
            kit::put_int(svg, y0);
            svg += " L ";
            kit::put_int(svg, centre + wt / 2);
            svg += ' ';
            kit::put_int(svg, y0);
            svg += " L ";
            kit::put_int(svg, centre + wb / 2);
            svg += ' ';
            kit::put_int(svg, y1);
            svg += " L ";
            kit::put_int(svg, centre - wb / 2);
            svg += ' ';
            kit::put_int(svg, y1);
            svg += R"( Z" fill=")";
            kit::put_hex_color(svg, color);
            svg += R"(" opacity="0.9" stroke="#fff" stroke-width="1"/>)";
            if (!spec.show_text) continue;
            svg += R"(<text class="tw-val" x=")";
            kit::put_int(svg, centre);
            svg += R"(" y=")";
            kit::put_int(svg, y0 + h / 2 - 2);
            // The stage shows its colour at 0.9 over the white card.
            const std::uint32_t shown = kit::blend_colour(color, 0.9, 0xffffff);
            svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9.5" font-weight="700" )"
                   R"(fill=")";
            tarn::common::put_fill_ink(svg, shown, 0xffffff, "#ffffff");
            svg += R"(" pointer-events="none">)";
            kit::escape_xml(svg, value_text(spec.text_info, values, j, sum));
            svg += "</text>";
            if (names && j < names->size()) {
                svg += R"(<text x=")";
                kit::put_int(svg, centre);
                svg += R"(" y=")";
                kit::put_int(svg, y0 + h / 2 + 10);
                svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="8.5" fill=")";
                tarn::common::put_fill_ink(svg, shown, 0xffffff, "#ffffff", 0.9);
                svg += R"(" )"
                       R"(fill-opacity="0.9" pointer-events="none">)";
                kit::escape_xml(svg, kit::utf8_cut((*names)[j], STAGE_NAME_BYTES));
                svg += "</text>";
            }
        }
    }
    return slope::common::finalize(std::move(svg), frame);
}

}  // namespace tarn::funnel::compare
