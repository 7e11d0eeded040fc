/*
 * Draws a bar chart as a complete page in which each bar has its own three-stop gradient and all
 * share one glow filter. render fixes the bar count, the top value and the plot area, then appends
 * everything to a single string in document order: page head, definitions, one of the two bodies,
 * page end. The definitions and the bodies must run over the same bar count, because each bar
 * refers to its gradient by index.
 */
#include "services/plot/statistical/bar/deluxe.h"

#include <algorithm>
#include <array>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/themed_frame.h"
#include "services/plot/statistical/common/tint.h"

namespace tarn::bar::deluxe {
namespace {

namespace themed = common::themed;
using themed::LEFT;
using themed::TOP;
// Steps of the horizontal value scale; the loop includes both ends, so five steps draw six lines.
constexpr int GRID_STEPS = 5;
constexpr std::array<std::uint32_t, 6> COLORS{0x06b6d4, 0x636efa, 0x8b5cf6, 0xf43f5e, 0xf59e0b, 0x10b981};

// Measurements shared by both bodies. render returns before calling them when n is 0, so they can
// divide by n without a check.
struct Layout {
    std::size_t n;
    double vmax;
    std::int32_t plot_width;
    std::int32_t plot_height;
};

void defs(std::string& page, const BarSpec& spec, std::size_t n, bool horizontal) {
    // The filter area reaches 30% beyond the bar on every side, since a blur is cut off at the
    // edge of that area. The merge lists the blur first, so the sharp bar is painted over its own
    // glow.
    page +=
        "<defs><filter id=\"dlxgf\" x=\"-30%\" y=\"-30%\" width=\"160%\" height=\"160%\">"
        "<feGaussianBlur stdDeviation=\"3\" result=\"b\"/>"
        "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>";
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t base = themed::bar_color(spec.palette, spec.color_hex, COLORS, i);
        const std::uint32_t light = common::tint(base, common::WHITE, 0.55);
        const std::uint32_t middle = common::tint(base, light, 0.6);
        const themed::GradientStop stops[] = {{"0", base, "0.9"}, {"0.6", middle, "0.95"}, {"1", light, "1"}};
        themed::linear_gradient(page, "dlxg", i, horizontal, stops);
    }
    page += "</defs>";
}

// The bar's own gradient and the shared glow.
void fill_and_glow(std::string& page, std::size_t i, std::string_view rx) {
    // Finishes the rect that the caller began, so position and size have to be written before this
    // call. The index must be the one defs used for the gradient id.
    page += " fill=\"url(#dlxg";
    kit::put_uint(page, i);
    page += ")\" rx=\"";
    page += rx;
    page += "\" filter=\"url(#dlxgf)\"/>";
}

void vertical_body(std::string& page, const BarSpec& spec, const Layout& l) {
    // Each bar is centred in an equal slot. With a plot 800 wide and 10 bars, the slot is 80, the
    // bar 54 and the offset 13. The offset is taken from the whole-pixel width, so the rounding
    // loss is split between both sides.
    const double slot = l.plot_width / static_cast<double>(l.n);
    const std::int32_t bar_width = kit::sat_i32(0.68 * slot);
    const double offset = (slot - bar_width) * 0.5;
    const std::int32_t baseline = kit::sat_add(TOP, l.plot_height);

    themed::value_scale(page, l.plot_width, l.plot_height, l.vmax, spec.gridlines);

    // With very many bars the whole-pixel width can reach 0, for example 2000 bars over 800
    // pixels; one pixel keeps them visible.
    const std::int32_t drawn_width = std::max(bar_width, 1);
    for (std::size_t i = 0; i < l.n; ++i) {
        const double v = spec.values[i];
        const std::string& label = spec.labels[i];
        // Height is the value's share of the top value: half of vmax fills half the plot. A zero
        // value is still drawn one pixel high below.
        const std::int32_t bar_height = kit::sat_i32(l.plot_height * (v / l.vmax));
        const std::int32_t x = kit::sat_add(LEFT, kit::sat_i32(static_cast<double>(i) * slot + offset));
        const std::int32_t y = kit::sat_add(baseline, -static_cast<double>(bar_height));
        const std::int32_t centre = kit::sat_add(x, bar_width / 2);

        themed::bar_head(page, i, label, v);
        common::attr_i(page, "x", x);
        common::attr_i(page, "y", y);
        common::attr_i(page, "width", drawn_width);
        common::attr_i(page, "height", std::max(bar_height, 1));
        fill_and_glow(page, i, "5");

        // A faint white strip along the top edge, written after the bar because later SVG elements
        // paint over earlier ones.
        page += "<rect";
        common::attr_i(page, "x", x);
        common::attr_i(page, "y", y);
        common::attr_i(page, "width", drawn_width);
        page += " height=\"3\" fill=\"#ffffff\" fill-opacity=\"0.25\" rx=\"2\"/>";

        themed::category_label(page, centre, baseline, label);

        // The value stands inside the bar, its text baseline 12 pixels below the top. Requiring 17
        // pixels leaves at least 5 beneath it; shorter bars go without a value.
        if (bar_height >= 17 && spec.show_values) {
            page += "<text";
            common::attr_i(page, "x", centre);
            common::attr_i(page, "y", kit::sat_add(y, 12));
            page +=
                " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
                "fill=\"#ffffff\" fill-opacity=\"0.85\">";
            kit::put_f2(page, v);
            page += "</text>";
        }
    }

    themed::axis_lines(page, l.plot_width, baseline, "#64748b");
}

void horizontal_body(std::string& page, const BarSpec& spec, const Layout& l) {
    // Slots run downward, so the first bar is at the top. With a plot 500 high and 5 bars, the
    // slot is 100, the bar 62 thick and the offset 19, which puts the second bar at TOP + 119.
    const double slot = l.plot_height / static_cast<double>(l.n);
    const std::int32_t thickness = kit::sat_i32(0.62 * slot);
    const double offset = (slot - thickness) * 0.5;
    const std::int32_t baseline = kit::sat_add(TOP, l.plot_height);

    // Written before the bars so that the lines lie beneath them. For a top value of 50 the scale
    // reads 0, 10, 20, 30, 40 and 50.
    for (int j = 0; j <= GRID_STEPS; ++j) {
        const double fraction = static_cast<double>(j) / GRID_STEPS;
        const std::int32_t x = kit::sat_add(LEFT, kit::sat_i32(l.plot_width * fraction));
        page += "<line class=\"tw-gl\"";
        common::attr_i(page, "x1", x);
        common::attr_i(page, "y1", TOP);
        common::attr_i(page, "x2", x);
        common::attr_i(page, "y2", baseline);
        page += " stroke=\"#1e293b\" stroke-width=\"1\"";
        // A switched-off grid line is hidden, not left out, so the element stays in the page. Its
        // scale number is a separate element and remains visible.
        if (!spec.gridlines) page += " style=\"display:none\"";
        page += "/><text";
        common::attr_i(page, "x", x);
        common::attr_i(page, "y", kit::sat_add(baseline, 14));
        page +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
            "fill=\"#64748b\">";
        kit::put_f2(page, fraction * l.vmax);
        page += "</text>";
    }

    for (std::size_t i = 0; i < l.n; ++i) {
        const double v = spec.values[i];
        const std::string& label = spec.labels[i];
        const std::int32_t length = kit::sat_i32(l.plot_width * (v / l.vmax));
        const std::int32_t y = kit::sat_add(TOP, kit::sat_i32(static_cast<double>(i) * slot + offset));

        themed::bar_head(page, i, label, v);
        common::attr_i(page, "x", LEFT);
        common::attr_i(page, "y", y);
        common::attr_i(page, "width", std::max(length, 1));
        common::attr_i(page, "height", thickness);
        fill_and_glow(page, i, "4");

        page += "<text";
        common::attr_i(page, "x", LEFT - 6);
        // Half the thickness reaches the middle of the bar, and 4 more pixels lower the text
        // baseline so that the 10-pixel name looks centred.
        common::attr_i(page, "y", kit::sat_add(kit::sat_add(y, thickness / 2), 4));
        page +=
            " text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
            "fill=\"#6b7280\">";
        kit::escape_xml(page, label);
        page += "</text>";
    }
}

}  // namespace

std::string render(const BarSpec& spec, char orientation) {
    Layout l{};
    // Labels and values pair by position; whatever the longer list has beyond the shorter one is
    // not drawn.
    l.n = std::min(spec.labels.size(), spec.values.size());
    if (l.n == 0) return {};
    // Only the drawn values count, so a surplus value without a label cannot stretch the scale.
    l.vmax = themed::value_max(std::span(spec.values).first(l.n));
    const themed::PlotArea area = themed::plot_area(spec.width, spec.height);
    l.plot_width = area.width;
    l.plot_height = area.height;
    const bool horizontal = orientation == 'h';

    // One id per page: opening and closing must receive the same one.
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    // An estimate that spares regrowth, not a limit: 10 bars reserve 21,096 bytes, and longer text
    // still fits by growing the string.
    page.reserve(18'096 + 300 * l.n);
    themed::open_page(page, spec.title, spec.width, spec.height, l.plot_width, id);
    defs(page, spec, l.n, horizontal);
    if (horizontal) {
        horizontal_body(page, spec, l);
    } else {
        vertical_body(page, spec, l);
    }
    themed::close_page(page, id, spec.hover);
    return page;
}

}  // namespace tarn::bar::deluxe
