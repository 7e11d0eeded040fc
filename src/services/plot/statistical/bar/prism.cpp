/*
 * Writes a bar chart as one SVG page, appended piece by piece to a single string. The render
 * function works out a shared Geometry and the largest value, writes the gradients for the bars
 * into the defs, and then paints back to front: value scale, bars, axis lines. The bars find their
 * gradients by id, a prefix plus the bar's index, so the names and indices used in both places
 * must agree. Pixel arithmetic goes through saturating helpers to stay within 32 bits.
 */
#include "services/plot/statistical/bar/prism.h"

#include <algorithm>
#include <array>

#include "kit/numfmt.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/themed_frame.h"
#include "services/plot/statistical/common/tint.h"

namespace tarn::bar::prism {
namespace {

namespace themed = common::themed;
using themed::LEFT;
using themed::TOP;
constexpr std::array<std::uint32_t, 8> COLORS{0xf43f5e, 0xfb923c, 0xfacc15, 0x34d399,
                                              0x38bdf8, 0x818cf8, 0xc084fc, 0xf472b6};
// Bars taller than BEVEL_ABOVE pixels get bevel lines; bars at least
// VALUE_LABEL_FROM pixels tall have room for a value label.
constexpr std::int32_t BEVEL_ABOVE = 10;
constexpr std::int32_t VALUE_LABEL_FROM = 17;

void put_index(std::string& page, std::size_t i) { kit::put_uint(page, i); }

// Writes the two gradients of bar i: an opaque fill running from its colour to a paler tint, and a
// mostly white, translucent facet laid over it. The boolean sets their direction, upward for the
// fill and across for the facet.
void gradients(std::string& page, std::size_t i, std::uint32_t color) {
    const std::uint32_t l35 = common::tint(color, common::WHITE, 0.35);
    const std::uint32_t l70 = common::tint(color, common::WHITE, 0.7);
    const themed::GradientStop fill[] = {{"0", color, "1"}, {"0.5", l35, "0.95"}, {"1", l70, "1"}};
    themed::linear_gradient(page, "prsmg", i, false, fill);
    const themed::GradientStop facet[] = {
        {"0", common::WHITE, "0.35"}, {"0.4", l70, "0.5"}, {"1", common::WHITE, "0.0"}};
    themed::linear_gradient(page, "prsmfacet", i, true, facet);
}

// Measures common to the bars of a page. With a plot width of 600 and 6 bars, slot is 100,
// bar_width 68, bevel 12, glow 19 and offset 16, the space left of a bar within its slot.
struct Geometry {
    std::int32_t plot_width;
    std::int32_t plot_height;
    std::int32_t baseline;
    double slot;
    std::int32_t bar_width;
    std::int32_t bevel;
    std::int32_t glow;
    double offset;
};

void bevel_line(std::string& page, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                std::string_view opacity) {
    page += "<line";
    common::attr_i(page, "x1", x1);
    common::attr_i(page, "y1", y1);
    common::attr_i(page, "x2", x2);
    common::attr_i(page, "y2", y2);
    page += " stroke=\"#ffffff\" stroke-width=\"0.7\" stroke-opacity=\"";
    page += opacity;
    page += "\"/>";
}

void bar(std::string& page, const BarSpec& spec, const Geometry& g, double vmax, std::size_t i) {
    const double v = spec.values[i];
    const std::string& label = spec.labels[i];
    // With a plot height of 300 and vmax 200, a value of 50 gives h = 75.
    const std::int32_t h = kit::sat_i32(g.plot_height * (v / vmax));
    // The fractional slot is multiplied by the index, not summed in whole pixels, so rounding does
    // not build up from bar to bar.
    const std::int32_t x = kit::sat_add(kit::sat_i32(static_cast<double>(i) * g.slot + g.offset), LEFT);
    const std::int32_t y = kit::sat_add(g.baseline, -static_cast<double>(h));
    // Crowded or zero bars keep one visible pixel: 1000 bars over 600 px have a slot of 0.6 and a
    // bar_width of 0.
    const std::int32_t drawn_width = std::max(1, g.bar_width);
    const std::int32_t drawn_height = std::max(1, h);

    // The head leaves its tag open for the attributes that follow.
    themed::bar_head(page, i, label, v);
    common::attr_i(page, "x", x);
    common::attr_i(page, "y", y);
    common::attr_i(page, "width", drawn_width);
    common::attr_i(page, "height", drawn_height);
    page += " fill=\"url(#prsmg";
    put_index(page, i);
    page += ")\" rx=\"3\"/>";

    // Same box as the fill, and written after it because SVG paints later elements on top.
    page += "<rect";
    common::attr_i(page, "x", x);
    common::attr_i(page, "y", y);
    common::attr_i(page, "width", drawn_width);
    common::attr_i(page, "height", drawn_height);
    page += " fill=\"url(#prsmfacet";
    put_index(page, i);
    page += ")\" rx=\"3\"/>";

    // The lines cut the top corners diagonally: with a bevel of 12, the left one joins a point 12
    // px along the top edge to one 12 px down the side. The right one mirrors it, fainter.
    if (h > BEVEL_ABOVE) {
        bevel_line(page, kit::sat_add(x, g.bevel), y, x, kit::sat_add(y, g.bevel), "0.4");
        const double right = static_cast<double>(x) + g.bar_width;
        bevel_line(page, kit::sat_add(right, -static_cast<double>(g.bevel)), y, kit::sat_i32(right),
                   kit::sat_add(y, g.bevel), "0.25");
    }

    page += "<rect";
    common::attr_i(page, "x", x);
    common::attr_i(page, "y", y);
    common::attr_i(page, "width", g.glow);
    common::attr_i(page, "height", drawn_height);
    page += " fill=\"#ffffff\" fill-opacity=\"0.08\" rx=\"3\" filter=\"url(#prsmf)\"/>";

    const std::int32_t centre = kit::sat_add(x, g.bar_width / 2);
    themed::category_label(page, centre, g.baseline, label);

    // The text baseline lies 14 px below the bar's top, so the shortest labelled bar, 17 px, keeps
    // 3 px beneath it.
    if (h >= VALUE_LABEL_FROM && spec.show_values) {
        page += "<text";
        common::attr_i(page, "x", centre);
        common::attr_i(page, "y", kit::sat_add(y, 14));
        page +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
            "font-weight=\"600\" fill=\"#1e293b\">";
        kit::put_f2(page, v);
        page += "</text>";
    }
}

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    // Leaving here also keeps n from being zero in the slot division below.
    if (n == 0) return {};
    const double vmax = themed::value_max(std::span(spec.values).first(n));

    const themed::PlotArea area = themed::plot_area(spec.width, spec.height);
    Geometry g{};
    g.plot_width = area.width;
    g.plot_height = area.height;
    g.baseline = area.baseline;
    g.slot = g.plot_width / static_cast<double>(n);
    g.bar_width = kit::sat_i32(0.68 * g.slot);
    g.bevel = kit::sat_i32(0.18 * g.bar_width);
    g.glow = kit::sat_i32(0.28 * g.bar_width);
    g.offset = (g.slot - g.bar_width) * 0.5;

    // The same id must go to open_page and close_page.
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(18'096 + 400 * n);
    themed::open_page(page, spec.title, spec.width, spec.height, g.plot_width, id);
    // The filter region reaches 20% past the strip on each side to give the blur room, and the
    // merge lays the sharp strip over its blurred copy. The defs element stays open until the
    // gradients are in.
    page +=
        "<defs><filter id=\"prsmf\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">"
        "<feGaussianBlur stdDeviation=\"2\" result=\"b\"/>"
        "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>";
    for (std::size_t i = 0; i < n; ++i) gradients(page, i, themed::bar_color(spec.palette, spec.color_hex, COLORS, i));
    page += "</defs>";

    // Written before the bars so that they cover it; the axis lines come after, and stay visible
    // over the bars' feet.
    themed::value_scale(page, g.plot_width, g.plot_height, vmax, spec.gridlines);

    for (std::size_t i = 0; i < n; ++i) bar(page, spec, g, vmax, i);

    themed::axis_lines(page, g.plot_width, g.baseline, "#6b7280");
    themed::close_page(page, id, spec.hover);
    return page;
}

}  // namespace tarn::bar::prism
