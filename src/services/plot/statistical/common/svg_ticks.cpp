/*
 * Appends the scale parts around a plot, tick labels as SVG text and the rest as lines, with class
 * names that tell the kinds apart. Lines are put together in a fixed char buffer by chained
 * writers that take a position and return the next one, and the bytes are then appended; tick
 * labels go to the string directly. Grid lines share one head and one tail, so the string and
 * raw-buffer forms give identical bytes.
 */
#include "services/plot/statistical/common/svg_ticks.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/markup_writer.h"

namespace tarn::common {
namespace {

// Stops inside the open class attribute: the caller must add the class name and close the quote
// and the tag. `anchor` goes in unescaped, so it has to be a plain keyword.
void tick_head(std::string& out, std::int32_t x, std::int32_t y, std::string_view anchor) {
    out += "<text x=\"";
    kit::put_int(out, x);
    out += "\" y=\"";
    kit::put_int(out, y);
    out += "\" text-anchor=\"";
    out += anchor;
    out += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" class=\"";
}

constexpr std::string_view LINE_X1 = "<line x1=\"";
constexpr std::string_view LINE_Y1 = "\" y1=\"";
constexpr std::string_view LINE_X2 = "\" x2=\"";
constexpr std::string_view LINE_Y2 = "\" y2=\"";
constexpr std::string_view LINE_END = "\"";

// `<line x1=".." y1=".." x2=".." y2=".."`, the attributes that follow to be
// added by the caller.
char* put_line(char* at, std::int32_t x1, const IntText& y1, std::int32_t x2, const IntText& y2) {
    at = put(at, LINE_X1);
    at = put_int(at, x1);
    at = put(at, LINE_Y1);
    at = put(at, y1);
    at = put(at, LINE_X2);
    at = put_int(at, x2);
    at = put(at, LINE_Y2);
    at = put(at, y2);
    return put(at, LINE_END);
}

char* put_line(char* at, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return put_line(at, x1, IntText(y1), x2, IntText(y2));
}

// Starts with a space because LINE_END closes the last coordinate's quote without adding one.
constexpr std::string_view GRID_STYLE =
    " stroke=\"#6b7280\" stroke-width=\"0.8\" stroke-opacity=\"0.65\" class=\"tw-gl\"";
constexpr std::string_view HIDDEN = " style=\"display:none\"";
constexpr std::string_view EMPTY_END = "/>";

// The chained writers are given no end of buffer, so this sum is the bound for the local `line`
// arrays: the fixed pieces, four integers and the hidden style. Lengthening a piece raises the sum
// and can stop the build.
static_assert(LINE_X1.size() + LINE_Y1.size() + LINE_X2.size() + LINE_Y2.size() + LINE_END.size() + 4 * INT_BYTES +
                      GRID_STYLE.size() + HIDDEN.size() + EMPTY_END.size() <=
                  GRID_LINE_BYTES,
              "a grid line fits in GRID_LINE_BYTES");

char* put_grid_tail(char* at, bool visible) {
    at = put(at, GRID_STYLE);
    if (!visible) at = put(at, HIDDEN);
    return put(at, EMPTY_END);
}

void line_from_to(std::string& out, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    char line[GRID_LINE_BYTES];
    // The buffer is not terminated; the returned position minus the start is the length.
    out.append(line, static_cast<std::size_t>(put_line(line, x1, y1, x2, y2) - line));
}

}  // namespace

kit::TickForm x_tick_form(double first, double last, int steps) {
    // A `steps` of 0 or less counts as 1, which avoids dividing by zero; 0 to 50 in 5 steps gives
    // a step of 10.
    return kit::tick_form(first, last, (last - first) / std::max(steps, 1), kit::TickBase::ThousandsFrom10000);
}

kit::TickForm y_tick_form(double first, double last, int steps) {
    return kit::tick_form(first, last, (last - first) / std::max(steps, 1), kit::TickBase::WholeFrom1000);
}

void svg_tick_x(std::string& out, std::int32_t x, std::int32_t y, double value, const kit::TickForm& form) {
    tick_head(out, x, y, "middle");
    out += "tw-xt\">";
    kit::put_tick(out, value, form);
    out += "</text>";
}

void svg_tick_y(std::string& out, std::int32_t x, std::int32_t y, double value, const kit::TickForm& form) {
    tick_head(out, x, y, "end");
    out += "tw-yt\">";
    kit::put_tick(out, value, form);
    out += "</text>";
}

void svg_axis_lines(std::string& out, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    // Both lines use these sums, so they meet in one corner: left 52, top 38, width 400 and height
    // 300 give a y axis from 38 to 338 and an x axis from 52 to 452 at y 338.
    const std::int32_t bottom = kit::wrap_add(top, height);
    const std::int32_t right = kit::wrap_add(left, width);
    line_from_to(out, left, top, left, bottom);
    out += " stroke=\"#6b7280\" stroke-width=\"1\" class=\"tw-ax-y\"/>";
    line_from_to(out, left, bottom, right, bottom);
    out += " stroke=\"#6b7280\" stroke-width=\"1\" class=\"tw-ax-x\"/>";
}

void svg_zero_line(std::string& out, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    line_from_to(out, x1, y1, x2, y2);
    out += " stroke=\"#6b7280\" stroke-width=\"1\" class=\"tw-ax-zero\"/>";
}

// The script swaps twHorizontal for a wrapper that keeps the old function inside it, so
// twHorizontal must exist by then or nothing happens. The byLayout mark stops a second run from
// wrapping the wrapper. With no bars, no layout or a layout of another kind, the old function
// answers.
void put_lying_bars_rule(std::string& out) {
    // Runs before the kit's sections take the rule into names of their own.
    out +=
        "<script>(function(){var K=window.__twKit__=window.__twKit__||{},shapes=K.twHorizontal;"
        "if(!shapes||shapes.byLayout)return;"
        "var said=function(bars){var s=bars.length?bars[0].ownerSVGElement:null,"
        "l=s&&K.twLayout?K.twLayout(s):null;return l&&l.kind==='bars'?l.horizontal:shapes(bars);};"
        "said.byLayout=1;K.twHorizontal=said;})();</script>";
}

char* put_hgrid_vis(char* at, std::int32_t x1, std::int32_t x2, std::int32_t y, bool visible) {
    return put_grid_tail(put_line(at, x1, y, x2, y), visible);
}

char* put_vgrid_vis(char* at, std::int32_t x, std::int32_t y1, std::int32_t y2, bool visible) {
    return put_grid_tail(put_line(at, x, y1, x, y2), visible);
}

char* put_vgrid_vis(char* at, std::int32_t x, const IntText& y1, const IntText& y2, bool visible) {
    return put_grid_tail(put_line(at, x, y1, x, y2), visible);
}

void svg_hgrid_vis(std::string& out, std::int32_t x1, std::int32_t x2, std::int32_t y, bool visible) {
    char line[GRID_LINE_BYTES];
    out.append(line, static_cast<std::size_t>(put_hgrid_vis(line, x1, x2, y, visible) - line));
}

void svg_vgrid_vis(std::string& out, std::int32_t x, std::int32_t y1, std::int32_t y2, bool visible) {
    char line[GRID_LINE_BYTES];
    out.append(line, static_cast<std::size_t>(put_vgrid_vis(line, x, y1, y2, visible) - line));
}

}  // namespace tarn::common
