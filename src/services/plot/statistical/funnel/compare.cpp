#include "services/plot/statistical/funnel/compare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"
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

// The drawn sizes of the texts of a column (bold ones are drawn wider).
constexpr double SERIES_PX = 12 * 1.1, VALUE_PX = 9.5 * 1.1, STAGE_NAME_PX = 8.5;
// The least width of a column that writes no text on its stages.
constexpr std::int64_t LEAST_BARE_COLUMN = 8;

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

namespace {

// The least width of a column that holds every value and stage name it
// writes whole, a few pixels clear of the next column's; the value texts
// of every stage, series by series, into `value_texts` (written once).
// Where a column `room` wide holds every text even at one em a byte (no
// character is wider), the answer is that bound, no more than `room`: the
// column then keeps its width, and no text is measured.
std::int64_t least_column(const FunnelSpec& spec, std::vector<std::string>& value_texts, std::int64_t room) {
    if (!spec.show_text) return LEAST_BARE_COLUMN;
    const auto least_of = [](double widest) {
        return std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(widest)) + 6, LEAST_BARE_COLUMN);
    };
    double bound = 0;
    for (std::size_t i = 0; i < spec.series.size(); ++i) {
        const auto& values = spec.series[i].values;
        double sum = 0.0;
        for (double v : values) sum += v;
        const std::vector<std::string>* names = i < spec.category_series.size() ? &spec.category_series[i] : nullptr;
        for (std::size_t j = 0; j < values.size(); ++j) {
            value_texts.push_back(value_text(spec.text_info, values, j, sum));
            bound = std::max(bound, static_cast<double>(value_texts.back().size()) * VALUE_PX);
            if (names && j < names->size())
                bound = std::max(bound,
                                 static_cast<double>(kit::utf8_cut((*names)[j], STAGE_NAME_BYTES).size()) * STAGE_NAME_PX);
        }
    }
    if (least_of(bound) <= room) return least_of(bound);
    double widest = 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < spec.series.size(); ++i) {
        const std::vector<std::string>* names = i < spec.category_series.size() ? &spec.category_series[i] : nullptr;
        for (std::size_t j = 0; j < spec.series[i].values.size(); ++j, ++k) {
            widest = std::max(widest, tarn::common::name_width_bound(value_texts[k], VALUE_PX));
            if (names && j < names->size())
                widest = std::max(widest, tarn::common::name_width_bound(kit::utf8_cut((*names)[j], STAGE_NAME_BYTES),
                                                                         STAGE_NAME_PX));
        }
    }
    return least_of(widest);
}

}  // namespace

std::string render(const FunnelSpec& spec) {
    const std::size_t n = spec.series.size();
    if (n == 0) return {};
    std::size_t all_values = 0;
    for (const auto& s : spec.series) all_values += s.values.size();
    const std::int64_t between = 24 * static_cast<std::int64_t>(n - 1);
    std::int64_t cw = (static_cast<std::int64_t>(spec.width) - 40 - between) / static_cast<std::int64_t>(n);
    // A column holds its widest value and stage name whole: where the
    // picture's width leaves it less, the picture grows wider (and the
    // window shows it scaled down to its width).
    // Columns too many for that (their texts would be drawn at less than a
    // quarter of their size) leave their stages' values and names to the
    // stages' tooltips, and the page fits their series names.
    std::vector<std::string> value_texts;
    value_texts.reserve(spec.show_text ? all_values : 0);
    const std::int64_t least = least_column(spec, value_texts, cw);
    slope::common::FrameInput frame = spec.frame();
    const std::int64_t columns = static_cast<std::int64_t>(n);
    const bool grows = cw < least;
    const bool bare = grows && (!spec.show_text || 40 + between + least * columns > 4 * std::int64_t{spec.width});
    const bool texts = spec.show_text && !bare;
    if (grows) {
        cw = bare ? std::max<std::int64_t>(cw, LEAST_BARE_COLUMN) : least;
        frame.width = kit::clamp_i32(std::max<std::int64_t>(40 + between + cw * columns, spec.width));
    }

    // The series names stand under the title; in a picture scaled down to
    // the window they keep a few more pixels clear of it.
    const std::string_view head_y = frame.width > spec.width && !spec.title.empty() ? "\" y=\"41" : "\" y=\"36";

    std::string svg;
    svg.reserve(all_values * 260 + 2048);
    slope::common::open_svg(svg, frame);
    std::int64_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& values = spec.series[i].values;
        if (values.empty()) continue;
        const std::vector<std::string>* names = i < spec.category_series.size() ? &spec.category_series[i] : nullptr;
        double top = 0.0;
        for (double v : values)
            if (v > top) top = v;  // NaN never compares greater
        top = std::max(top, 1e-12);
        const std::int64_t centre = 20 + cw / 2 + static_cast<std::int64_t>(i) * (cw + 24);
        const std::int64_t m = static_cast<std::int64_t>(values.size());
        const std::int64_t h = (static_cast<std::int64_t>(spec.height) - 80 - 2 * (m - 1)) / m;
        const std::int32_t width = kit::clamp_i32(cw);
        std::string name;
        kit::escape_xml(name, spec.series[i].name);

        // A series name longer than its column is shortened to it, whole in
        // its tooltip.
        const tarn::common::FittedName head =
            !bare && tarn::common::name_overruns(spec.series[i].name, static_cast<double>(cw), SERIES_PX)
                ? tarn::common::fit_legend_name(spec.series[i].name, spec.series[i].name.size(),
                                                static_cast<double>(cw), SERIES_PX)
                : tarn::common::FittedName{spec.series[i].name};
        svg += R"(<text x=")";
        kit::put_int(svg, centre);
        svg += head_y;
        svg += !bare ? R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="12" font-weight="700" )"
                       R"(fill="#374151">)"
                     : R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="12" font-weight="700" )"
                       R"(fill="#374151" class="tw-nm">)";
        if (head.cut) {
            svg += "<title>";
            svg += name;
            svg += "</title>";
            kit::escape_xml(svg, head.name);
            svg += "&#8230;";
        } else {
            svg += name;
        }
        svg += "</text>";
        const std::uint32_t color = tarn::common::palette_color(spec.palette, i);
        // Every stage of a series shows its colour at 0.9 over the white
        // card: the inks of its values and names are the same for them all.
        std::string fill, value_ink, name_ink;
        kit::put_hex_color(fill, color);
        if (texts) {
            const std::uint32_t shown = kit::blend_colour(color, 0.9, 0xffffff);
            tarn::common::put_fill_ink(value_ink, shown, 0xffffff, "#ffffff");
            tarn::common::put_fill_ink(name_ink, shown, 0xffffff, "#ffffff", 0.9);
        }
        double previous = 1.0;
        for (std::size_t j = 0; j < values.size(); ++j, ++k) {
            // A value below zero leaves its stage no width (a negative one
            // would cross the stage over itself).
            const double ratio = std::max(values[j] / top, 0.0);
            const std::int64_t wt = common::stage_width(previous, width);
            const std::int64_t wb = common::stage_width(ratio, width);
            previous = ratio;
            const std::int64_t y0 = 50 + static_cast<std::int64_t>(j) * (h + 2);
            const std::int64_t y1 = y0 + h;
            svg += R"(<path data-idx=")";
            kit::put_int(svg, k);
            svg += R"(" data-lbl=")";
            svg += name;
            if (bare && spec.show_text) {
                // The stage's name and value, which its texts do not show.
                if (names && j < names->size()) {
                    svg += " &#183; ";
                    kit::escape_xml(svg, (*names)[j]);
                }
                svg += R"(" data-v=")";
                kit::put_f2(svg, values[j]);
            }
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
            svg += fill;
            svg += R"(" opacity="0.9" stroke="#fff" stroke-width="1"/>)";
            if (!texts) continue;
            svg += R"(<text class="tw-val" x=")";
            kit::put_int(svg, centre);
            svg += R"(" y=")";
            kit::put_int(svg, y0 + h / 2 - 2);
            svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9.5" font-weight="700" )"
                   R"(fill=")";
            svg += value_ink;
            svg += R"(" pointer-events="none">)";
            kit::escape_xml(svg, value_texts[static_cast<std::size_t>(k)]);
            svg += "</text>";
            if (names && j < names->size()) {
                svg += R"(<text x=")";
                kit::put_int(svg, centre);
                svg += R"(" y=")";
                kit::put_int(svg, y0 + h / 2 + 10);
                svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="8.5" fill=")";
                svg += name_ink;
                svg += R"(" )"
                       R"(fill-opacity="0.9" pointer-events="none">)";
                kit::escape_xml(svg, kit::utf8_cut((*names)[j], STAGE_NAME_BYTES));
                svg += "</text>";
            }
        }
    }
    // The series names are thinned, and those over the title give way to it.
    return slope::common::finalize(std::move(svg), frame, bare ? ".tw-nm;.tw-ttl,.tw-nm" : "");
}

}  // namespace tarn::funnel::compare
