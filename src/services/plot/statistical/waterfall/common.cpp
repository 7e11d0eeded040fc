/*
 * Holds the arithmetic and the SVG pieces that the waterfall layouts share. prepare sorts the
 * steps, accumulates them into a start and an end per bar, and fixes the axis, the plot size and
 * the slot width. The drawing functions only read that result: bar_geom turns one step into
 * pixels, and the bar, connector and label writers append their elements to the caller's text.
 * Positions are summed in 64 bits and largely clamped to 32, so extreme sizes saturate. Since
 * elements paint in the order they are appended, the layouts decide what covers what.
 */
#include "services/plot/statistical/waterfall/common.h"

#include <algorithm>
#include <cmath>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "kit/unicode_case_table.h"
#include "services/plot/statistical/common/bar_end_label.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::waterfall::common {
namespace {

// The bytes a name under a bar keeps.
constexpr std::size_t LABEL_BYTES = 10;
constexpr std::uint32_t TOTAL_COLOUR = 0x636efa;
constexpr std::uint32_t RISE_COLOUR = 0x10b981;
constexpr std::uint32_t FALL_COLOUR = 0xf43f5e;

// Pixel offset of value v below the plot's top edge.
std::int64_t off(const Prepared& p, double v) {
    // The top of the axis gives 0 and vmin gives plot_h. With a plot height of 382 and an axis
    // from 0 to 200, the value 50 lies 382 * 0.75 = 286.5 pixels down, truncated to 286.
    return kit::sat_i32(p.plot_h * (1.0 - (v - p.vmin) / p.range));
}

}  // namespace

// A match anywhere in the label is enough, in any case: "Subtotal" counts as a total. Such a bar
// restarts from zero and its own value is not added.
bool is_total_label(std::string_view label) {
    const std::string lower = unicode_case::lower_full(label);
    return lower.find("total") != std::string::npos || lower.find("net") != std::string::npos ||
           lower.find("final") != std::string::npos;
}

std::optional<Prepared> prepare(const WaterfallSpec& spec) {
    // Entries of the longer list without a partner are dropped.
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    if (n == 0) return std::nullopt;
    // Sorting comes before accumulating, so the running sum follows the order in which the bars
    // are drawn.
    const tarn::common::Order order = tarn::common::sort_indices(spec.values, n, spec.labels, spec.sort_order);
    Prepared p;
    p.n = n;
    p.labels.reserve(n);
    p.values.reserve(n);
    p.starts.reserve(n);
    p.ends.reserve(n);
    p.is_total.reserve(n);
    double running = 0;
    double lo = 0, hi = 0;
    bool seen = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = order[k];
        p.labels.push_back(spec.labels[at]);
        const double v = spec.values[at];
        p.values.push_back(v);
        const bool total = is_total_label(spec.labels[at]);
        p.is_total.push_back(total);
        // A total spans from zero to the sum so far and leaves the sum alone. Steps 100 and -30, a
        // total, then 20 give the starts 0, 100, 0, 70 and the ends 100, 70, 70, 90.
        const double start = total ? 0.0 : running;
        if (!total) running += v;
        p.starts.push_back(start);
        p.ends.push_back(running);
        // The first start is 0, so lo ends at 0 or below and hi at 0 or above. NaN is skipped to
        // keep it out of the axis bounds; once a step is NaN, the running sum stays NaN for the
        // later ones.
        for (double e : {start, running}) {
            if (std::isnan(e)) continue;
            if (!seen || e < lo) lo = e;
            if (!seen || e > hi) hi = e;
            seen = true;
        }
    }
    // Sizes in 64 bits, held to the 32-bit range: no width, height or bar
    // count wraps around.
    p.plot_w = kit::clamp_i32(static_cast<std::int64_t>(spec.width) - 80);
    p.plot_h = kit::clamp_i32(static_cast<std::int64_t>(spec.height) - 98);
    p.vmin = lo < 0 ? lo : 0.0;
    // An axis of steps all below zero ends at zero, its top tick: a top of 1
    // would leave the zero line on no tick.
    p.vmax = lo < 0 && hi <= 0 ? 0.0 : tarn::common::floored_top(hi, p.vmin, 1.0, p.plot_h);
    // Positions are divided by the range, so it must not be zero.
    p.range = std::max(p.vmax - p.vmin, 1e-12);
    // Whole pixels: a plot 820 wide with 7 bars gives slots of 117, and the one pixel left over
    // stays at the right end.
    p.slot_w = kit::clamp_i32(p.plot_w / static_cast<std::int64_t>(n));
    // A slot of 117 gives a bar of 72. The floor of 4 keeps bars visible in very narrow slots,
    // where they overlap their neighbours once the slot is under 4 pixels.
    p.bar_w = std::max(kit::sat_i32(p.slot_w * 0.62), 4);
    p.title = slope::common::title_box(spec.frame());
    // The same formula as off for the value 0, so the zero line meets the edge of bars that start
    // at zero.
    p.zero_y = kit::clamp_i32(p.top + static_cast<std::int64_t>(kit::sat_i32(p.plot_h * (1.0 - (0.0 - p.vmin) / p.range))));
    // Read only where values are written, and only up to the first that
    // does not fit.
    std::string label;
    for (std::size_t i = 0; spec.show_text && p.values_fit && i < p.n; ++i) {
        label.clear();
        // Measures the number that bar_geom later hands out as label_value: the running sum for a
        // total, the step itself otherwise. One label too wide for its slot clears the flag for
        // the whole chart, so values are not shown for some bars only.
        kit::put_compact(label, p.is_total[i] ? p.ends[i] : p.values[i]);
        p.values_fit = !tarn::common::runs_past(0, label.size(), p.slot_w);
    }
    return p;
}

void open_svg(std::string& svg, const WaterfallSpec& spec) { slope::common::open_svg(svg, spec.frame()); }

// Writes seven ticks from vmin at the bottom to vmin + range at the top, then the zero line and
// the left axis line. With a plot height of 382, tick 3 lies 191 pixels below the top.
void axes(std::string& svg, bool grid, const Prepared& p) {
    const std::int64_t right = static_cast<std::int64_t>(p.left) + p.plot_w;
    const kit::TickForm form = tarn::common::y_tick_form(p.vmin, p.vmin + p.range, 6);
    for (int i = 0; i <= 6; ++i) {
        const double frac = i / 6.0;
        const std::int64_t y = static_cast<std::int64_t>(p.top) + kit::sat_i32((1.0 - frac) * p.plot_h);
        // The bottom tick gets its text but no grid line.
        if (i >= 1) {
            svg += R"(<line x1=")";
            kit::put_int(svg, p.left);
            svg += R"(" y1=")";
            kit::put_int(svg, y);
            svg += R"(" x2=")";
            kit::put_int(svg, right);
            svg += R"(" y2=")";
            kit::put_int(svg, y);
            // Without a grid the lines are still written, only hidden, so the page can show them
            // later by their class.
            svg += grid ? R"(" stroke="#e2e8f0" stroke-width="0.5" class="tw-gl"/>)"
                        : R"(" stroke="#e2e8f0" stroke-width="0.5" class="tw-gl" style="display:none"/>)";
        }
        svg += R"(<text x=")";
        kit::put_int(svg, static_cast<std::int64_t>(p.left) - 4);
        svg += R"(" y=")";
        kit::put_int(svg, y + 4);
        svg += R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill="#6b7280">)";
        kit::put_tick(svg, frac * p.range + p.vmin, form);
        svg += "</text>";
    }
    svg += R"(<line x1=")";
    kit::put_int(svg, p.left);
    svg += R"(" y1=")";
    kit::put_int(svg, p.zero_y);
    svg += R"(" x2=")";
    kit::put_int(svg, right);
    svg += R"(" y2=")";
    kit::put_int(svg, p.zero_y);
    svg += R"(" stroke="#6b7280" stroke-width="0.8"/>)";
    svg += R"(<line x1=")";
    kit::put_int(svg, p.left);
    svg += R"(" y1=")";
    kit::put_int(svg, p.top);
    svg += R"(" x2=")";
    kit::put_int(svg, p.left);
    svg += R"(" y2=")";
    kit::put_int(svg, static_cast<std::int64_t>(p.top) + p.plot_h);
    svg += R"(" stroke="#6b7280" stroke-width="1"/>)";
}

void xlabel(std::string& svg, std::int64_t x, std::int64_t y, std::string_view label) {
    svg += R"(<text x=")";
    kit::put_int(svg, x);
    svg += R"(" y=")";
    kit::put_int(svg, y);
    // The x axis's labels, which `rotate_labels` turns.
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill="#6b7280" class="tw-xt">)";
    // Cut first, escape second: the limit then counts bytes of the name itself, and an entity such
    // as &amp; cannot be cut in half.
    kit::escape_xml(svg, kit::utf8_cut(label, LABEL_BYTES));
    svg += "</text>";
}

namespace {

// Shared body of the two value_text forms. The anchor is written unescaped, so it must be a plain
// SVG keyword. Pointer events are off so that hovering over a label still reaches the bar beneath.
void value_text_in(std::string& svg, std::int64_t x, std::int64_t y, double v, std::string_view anchor,
                   std::uint32_t ink, bool halo) {
    svg += R"(<text class="tw-val" x=")";
    kit::put_int(svg, x);
    svg += R"(" y=")";
    kit::put_int(svg, y);
    svg += R"(" text-anchor=")";
    svg += anchor;
    svg += R"(" font-family="Arial,sans-serif" font-size="8" fill=")";
    kit::put_hex_color(svg, ink);
    svg += R"(" pointer-events="none")";
    // Must come before the closing bracket, as the halo is added inside the open tag.
    if (halo) kit::put_text_halo(svg, 0xffffff);
    svg += '>';
    kit::put_compact(svg, v);
    svg += "</text>";
}

// How far a value label's box reaches above its baseline.
double value_ascent() { return -tarn::common::name_box({}, 0, 0, 0, VALUE_PX).y0; }

}  // namespace

void value_text(std::string& svg, std::int64_t x, std::int64_t y, double v, bool halo) {
    value_text_in(svg, x, y, v, "middle", VALUE_INK, halo);
}

void value_text(std::string& svg, std::int64_t x, std::int64_t y, double v, std::string_view anchor,
                std::uint32_t ink) {
    value_text_in(svg, x, y, v, anchor, ink, false);
}

// Tells whether a value label centred at x with its baseline at y would touch the title. Without a
// title the answer is false.
bool on_title(const Prepared& p, std::int64_t x, std::int64_t y, double v) {
    // A label whose top stands under the title's foot is not written out.
    if (!p.title || static_cast<double>(y) - value_ascent() >= p.title->y1) return false;
    std::string text;
    kit::put_compact(text, v);
    return tarn::common::name_box(text, static_cast<double>(x), static_cast<double>(y), 0, VALUE_PX).meets(*p.title);
}

// Tries three places for the label: above the bar, then under its foot or inside its top when the
// title is in the way. above and below are the distances a layout needs for its own decoration,
// such as the triangle of the arrowed bars.
void value_over_bar(std::string& svg, const Prepared& p, const BarGeom& g, std::int64_t above, std::int64_t below,
                    double opacity) {
    const std::int64_t y = g.y - above;
    if (!on_title(p, g.cx, y, g.label_value)) {
        value_text(svg, g.cx, y, g.label_value);
        return;
    }
    std::string text;
    kit::put_compact(text, g.label_value);
    // Measured with the baseline at 0, so y0 is negative and -y0 is the height above the baseline.
    const tarn::common::NameBox box = tarn::common::name_box(text, 0, 0, 0, VALUE_PX);
    constexpr double PAD = 3;
    // A bar too short to hold the label has it under its foot.
    if (box.y1 - box.y0 + 2 * PAD > static_cast<double>(g.dy)) {
        value_text(svg, g.cx, static_cast<std::int64_t>(std::ceil(static_cast<double>(g.y + g.h + below) + PAD - box.y0)),
                   g.label_value);
        return;
    }
    // Inside its top, in the ink that reads on the bar; a label wider than
    // the bar on a halo of the card, reading over the bar and beside it.
    const auto baseline = static_cast<std::int64_t>(std::ceil(static_cast<double>(g.y) + PAD - box.y0));
    if (box.x1 - box.x0 + 2 * PAD <= p.bar_w) {
        // The ink is chosen against the colour as seen, the bar's fill blended over white. The
        // opacity must therefore equal the one the bar was drawn with.
        const std::uint32_t bar = kit::blend_colour(g.colour, opacity, 0xffffff);
        value_text(svg, g.cx, baseline, g.label_value, "middle", kit::ink_on_fill(bar, VALUE_INK));
    } else {
        value_text(svg, g.cx, baseline, g.label_value, true);
    }
}

// Opens with a space because it continues a tag already begun. The index is the position after
// sorting, and data-y is the step's given value even for a total, whose visible label shows the
// running sum instead.
void data_attrs(std::string& svg, const Prepared& p, std::size_t i) {
    svg += R"( data-idx=")";
    kit::put_uint(svg, i);
    svg += R"(" data-y=")";
    kit::put_f2(svg, p.values[i]);
    svg += R"(" data-lbl=")";
    kit::escape_xml(svg, p.labels[i]);
    svg += '"';
}

std::string finalize(std::string svg, const WaterfallSpec& spec) {
    return slope::common::finalize(std::move(svg), spec.frame());
}

std::string finalize(std::string svg, const WaterfallSpec& spec, const Prepared& p) {
    constexpr double LABEL_PX = 9;
    // Tests the names as xlabel writes them, cut to the same byte limit; full names would report
    // crowding that is not on the page.
    const bool crowded = tarn::common::names_crowd_across(p.labels, p.slot_w, LABEL_PX, [](std::string_view name) {
        return kit::utf8_cut(name, LABEL_BYTES);
    });
    // The first names of a crowded row stand under the value ticks' column,
    // which ends just left of the plot: they keep clear of its texts (those
    // ending at their anchor) as of the legend's entries.
    return crowded ? slope::common::finalize(std::move(svg), spec.frame(), ".tw-xt", "text[text-anchor='end']")
                   : slope::common::finalize(std::move(svg), spec.frame());
}

// Zero counts as a rise; NaN fails the comparison and takes the fall colour.
std::uint32_t bar_colour(const Prepared& p, std::size_t i) {
    if (p.is_total[i]) return TOTAL_COLOUR;
    return p.values[i] >= 0 ? RISE_COLOUR : FALL_COLOUR;
}

std::int64_t slot_left(const Prepared& p, std::size_t i) {
    // The product is formed in 64 bits before clamping, as a slot width times a large index can
    // exceed 32.
    return kit::clamp_i32(static_cast<std::int64_t>(p.left) + static_cast<std::int64_t>(p.slot_w) * static_cast<std::int64_t>(i));
}

// Turns step i into pixels. Offsets grow downwards, so a rise has its end above its start, and y
// is the upper of the two in either case. With a start offset of 286 and an end offset of 191, the
// bar begins 191 below the plot top and dy is 95.
BarGeom bar_geom(const Prepared& p, std::size_t i) {
    BarGeom g;
    const std::int64_t os = off(p, p.starts[i]);
    const std::int64_t oe = off(p, p.ends[i]);
    g.y_start = kit::clamp_i32(p.top + os);
    g.y_end = kit::clamp_i32(p.top + oe);
    g.y = std::min(g.y_start, g.y_end);
    g.dy = os > oe ? os - oe : oe - os;
    // A step of zero or of a pixel or two is still drawn 2 high. dy keeps the true distance, which
    // the layouts use to decide whether a value is written.
    g.h = g.dy >= 3 ? g.dy : 2;
    g.cx = kit::clamp_i32(slot_left(p, i) + p.slot_w / 2);
    // Halving drops the odd pixel: a bar 73 wide starts 36 left of its centre and ends 37 right of
    // it. Code that needs the right edge should use x + bar_w.
    g.x = kit::clamp_i32(g.cx - p.bar_w / 2);
    g.colour = bar_colour(p, i);
    g.label_value = p.is_total[i] ? p.ends[i] : p.values[i];
    return g;
}

void connector(std::string& svg, const Prepared& p, std::size_t i, bool dark) {
    // No line follows the last bar, and none leads to a total, which starts from zero and not from
    // this bar's end.
    if (i + 1 >= p.n || p.is_total[i + 1]) return;
    const BarGeom g = bar_geom(p, i);
    // Computed as bar_geom does for the next bar, so the line ends exactly on its left edge. It
    // can run level at y_end because the next step starts at the sum where this one ends.
    const std::int64_t next_cx = kit::clamp_i32(slot_left(p, i + 1) + p.slot_w / 2);
    svg += R"(<line x1=")";
    kit::put_int(svg, g.x + p.bar_w);
    svg += R"(" y1=")";
    kit::put_int(svg, g.y_end);
    svg += R"(" x2=")";
    kit::put_int(svg, next_cx - p.bar_w / 2);
    svg += R"(" y2=")";
    kit::put_int(svg, g.y_end);
    svg += dark ? R"(" stroke="#475569" stroke-width="1.3" stroke-dasharray="4,3"/>)"
                : R"(" stroke="#6b7280" stroke-width="0.8" stroke-dasharray="2,2"/>)";
}

// The opacity is written as given, as text; a layout that also calls value_over_bar passes the
// same amount there as a number.
void rect_bar(std::string& svg, const Prepared& p, std::size_t i, const BarGeom& g, std::string_view opacity) {
    svg += "<rect";
    data_attrs(svg, p, i);
    svg += R"( x=")";
    kit::put_int(svg, g.x);
    svg += R"(" y=")";
    kit::put_int(svg, g.y);
    svg += R"(" width=")";
    kit::put_int(svg, p.bar_w);
    svg += R"(" height=")";
    kit::put_int(svg, g.h);
    svg += R"(" fill=")";
    kit::put_hex_color(svg, g.colour);
    svg += R"(" rx="2" opacity=")";
    svg += opacity;
    svg += R"("/>)";
}

}  // namespace tarn::waterfall::common
