/*
 * Holds the geometry and SVG writers that the gauge styles build on. prepare_with scales values to
 * fractions of the range and sizes the dial; the writers then append to one string between
 * open_svg and finalize, so call order is also paint order. Angles are in radians,
 * counter-clockwise from the right. A label that may be too wide is marked by label_text and
 * fitted by a script that finalize adds.
 */
#include "services/plot/statistical/gauge/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::gauge::common {
namespace {

// These starts are already fractions, so prepare_with copies them without scaling.
constexpr GaugeBand DEFAULT_BANDS[] = {{0.0, 0x10b981}, {0.6, 0xf59e0b}, {0.8, 0xef4444}};

// q held to 0..1; not a number (an infinite range) counts as 0.
double unit(double q) {
    // Negated on purpose: not-a-number fails every ordered comparison, so a plain q <= 0 would let
    // it through and the last line would return 1.
    if (!(q > 0)) return 0;
    return q < 1 ? q : 1;
}

}  // namespace

std::uint32_t GaugeGeometry::band_colour(double f) const {
    std::uint32_t colour = bands.front().colour;
    // The scan runs to the end, so the last match in list order wins: with the default bands, 0.72
    // passes 0.0 and 0.6 and takes 0xf59e0b.
    for (const GaugeBand& b : bands) {
        if (b.start <= f) colour = b.colour;
    }
    return colour;
}

double GaugeGeometry::x_at(double radius, double a) const { return cx + radius * std::cos(a); }
double GaugeGeometry::y_at(double radius, double a) const { return cy - radius * std::sin(a); }

GaugeGeometry prepare_with(const GaugeInput& input, double centre_height, double radius_factor) {
    GaugeGeometry g;
    // The floor keeps the divisions below from dividing by zero. With both limits at 50, a value
    // of 50 gives 0 and 51 gives a huge quotient that unit cuts to 1.
    g.range = std::max(input.max_val - input.min_val, 1e-9);
    if (input.bands.empty()) {
        g.bands.assign(std::begin(DEFAULT_BANDS), std::end(DEFAULT_BANDS));
    } else {
        g.bands.reserve(input.bands.size());
        // Given bands start in the value's own units: on a range of 0 to 200, a start of 120
        // becomes 0.6.
        for (const GaugeBand& b : input.bands) g.bands.push_back({unit((b.start - input.min_val) / g.range), b.colour});
    }
    // Only the dial is clamped: 130 on 0 to 100 fills it, while value_text still writes 130.0.
    g.fraction = unit((input.value - input.min_val) / g.range);
    g.comparison_fraction = unit((input.comparison - input.min_val) / g.range);
    g.cx = 0.5 * input.width;
    g.cy = centre_height * input.height;
    // The shorter side sets the size: a 400 by 300 picture with a factor of 0.4 gets a radius of
    // 120 and a thickness of 21.6.
    g.r = radius_factor * static_cast<double>(std::min(input.width, input.height));
    g.thickness = 0.18 * g.r;
    return g;
}

void open_svg(std::string& svg, const GaugeInput& input) {
    tarn::common::svg_open(svg, input.width, input.height);
    if (input.title.empty()) return;
    svg += R"(<text x=")";
    kit::put_int(svg, input.width / 2);
    svg += R"(" y="28" text-anchor="middle" font-family="Arial,sans-serif" font-weight="700" font-size="15" fill="#1e293b" class="tw-ttl">)";
    kit::escape_xml(svg, input.title);
    svg += "</text>";
}

void arc_path(std::string& svg, std::uint32_t colour, double cx, double cy, double r, double a0, double a1,
              double width, double opacity) {
    svg += R"(<path d="M )";
    kit::put_f2(svg, cx + r * std::cos(a0));
    svg += ' ';
    kit::put_f2(svg, cy - r * std::sin(a0));
    svg += " A ";
    kit::put_f2(svg, r);
    svg += ' ';
    kit::put_f2(svg, r);
    // The large-arc flag is needed past half a turn, or SVG would take the short way round: 0.72
    // of a 270-degree dial spans 194.4 degrees. Exactly half a turn keeps 0.
    svg += std::fabs(a0 - a1) > std::numbers::pi ? " 0 1 " : " 0 0 ";
    // Falling angles run clockwise on screen, which is sweep 1; from PI to 0 the arc passes over
    // the top.
    svg += a0 > a1 ? "1 " : "0 ";
    kit::put_f2(svg, cx + r * std::cos(a1));
    svg += ' ';
    kit::put_f2(svg, cy - r * std::sin(a1));
    svg += R"(" fill="none" stroke=")";
    kit::put_hex_color(svg, colour);
    svg += R"(" stroke-width=")";
    kit::put_f2(svg, width);
    svg += R"(" stroke-linecap="round" opacity=")";
    kit::put_f2(svg, opacity);
    svg += R"("/>)";
}

void short_arc_d(std::string& svg, const GaugeGeometry& g, double a0, double a1) {
    svg += "M ";
    kit::put_f2(svg, g.x_at(g.r, a0));
    svg += ' ';
    kit::put_f2(svg, g.y_at(g.r, a0));
    svg += " A ";
    kit::put_f2(svg, g.r);
    svg += ' ';
    kit::put_f2(svg, g.r);
    // The flags are fixed, so a1 must not exceed a0. The caller writes the surrounding d attribute
    // and the stroke.
    svg += " 0 0 1 ";
    kit::put_f2(svg, g.x_at(g.r, a1));
    svg += ' ';
    kit::put_f2(svg, g.y_at(g.r, a1));
}

bool label_fitted(const GaugeInput& input) {
    // The 12 must match the font size in label_text. Both label_text and finalize ask here, so the
    // class and the script that looks for it appear together.
    return !input.label.empty() && tarn::common::name_overruns(input.label, input.width - 8.0, 12);
}

void label_text(std::string& svg, const GaugeInput& input, double x, double y) {
    const std::string_view text = input.label;
    if (text.empty()) return;
    svg += R"(<text x=")";
    kit::put_f2(svg, x);
    svg += R"(" y=")";
    kit::put_f2(svg, y);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="12" fill="#64748b")";
    svg += label_fitted(input) ? R"( class="tw-nm">)" : ">";
    kit::escape_xml(svg, text);
    svg += "</text>";
}

namespace {

// A figure written whole (one decimal, or none), or from a million in
// magnitude in short where `room` across does not hold it whole at
// `font_px`: a figure of fifteen digits would run past a narrow picture.
void put_figure(std::string& svg, double v, bool one_decimal, double font_px, double room) {
    std::string whole;
    if (one_decimal) kit::put_f1(whole, v);
    else kit::put_fixed0(whole, v);
    // Written so that not-a-number also stays whole; the width is measured only for finite figures
    // of a million or more.
    if (!(std::fabs(v) >= 1e6) || !std::isfinite(v) || tarn::common::name_width_bound(whole, font_px) <= room) {
        svg += whole;
    } else if (one_decimal) {
        kit::put_f2_or_compact(svg, v);
    } else {
        kit::put_whole_or_compact(svg, v);
    }
}

}  // namespace

void value_text(std::string& svg, const GaugeInput& input, int size, double x, double y) {
    svg += R"(<text class="tw-val" x=")";
    kit::put_f2(svg, x);
    svg += R"(" y=")";
    kit::put_f2(svg, y);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-weight="800" font-size=")";
    // Exactly two digits are written below, so the size is held to that: 7 becomes 10 and 120
    // becomes 99.
    const int two_digits = std::clamp(size, 10, 99);
    svg += static_cast<char>('0' + two_digits / 10);
    svg += static_cast<char>('0' + two_digits % 10);
    svg += R"(" fill="#1e293b">)";
    // Centred text grows both ways, so its room is twice the distance to the nearer side, less a
    // margin: 392 at x = 200 in a width of 400.
    put_figure(svg, input.value, true, two_digits, 2 * std::min(x, static_cast<double>(input.width) - x) - 8);
    svg += "</text>";
}

void min_max_labels(std::string& svg, const GaugeInput& input, const GaugeGeometry& g, double clear) {
    const double out = clear > 0 ? clear : 10;
    for (const auto& [x, v, anchor] : {std::tuple{g.cx - g.r - out, input.min_val, "end"},
                                       std::tuple{g.cx + g.r + out, input.max_val, "start"}}) {
        svg += R"(<text x=")";
        kit::put_f2(svg, x);
        svg += R"(" y=")";
        kit::put_f2(svg, g.cy + 16);
        svg += R"(" text-anchor=")";
        svg += clear > 0 ? anchor : "middle";
        svg += R"(" font-family="Arial,sans-serif" font-size="10" fill="#64748b">)";
        // The room the figure takes from its anchor to the picture's sides.
        const double side = static_cast<double>(input.width) - x;
        // Centred text is bound by its nearer side; end-anchored text grows left and has x,
        // start-anchored text grows right and has the rest of the width.
        const double room = clear <= 0 ? 2 * std::min(x, side) : std::string_view(anchor) == "end" ? x : side;
        put_figure(svg, v, false, 10, room - 4);
        svg += "</text>";
    }
}

std::string finalize(std::string svg, std::string_view title, const std::vector<hover::HoverSlot>& hover,
                     bool fitted) {
    svg += "</svg>";
    // The selector must stay the class label_text writes. The script is added after the closing
    // tag, outside the picture.
    if (fitted) tarn::common::put_name_fit(svg, ".tw-nm");
    const std::string hover_json = hover::slots_to_json(hover);
    return hover::build_chart_html(title, svg, hover_json);
}

}  // namespace tarn::gauge::common
