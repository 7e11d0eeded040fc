/*
 * Holds the geometry and the SVG writers shared by parallel layouts such as chronicle. prepare
 * checks the spec and works out plot size, value ranges and crowding flags, and the resulting
 * Prepared record places whatever the writers draw. A page is one growing string: open or
 * open_reserved starts it, the writers append to it in painting order, and finalize closes it. The
 * flags decide which classes the names carry, so the same flags have to reach the page end for the
 * fitting to find them.
 */
#include "services/plot/statistical/parallel/common.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <limits>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/page_end.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/common/name_fit.h"

namespace tarn::parallel::common {

namespace {

// The axes' names' size.
constexpr double AXIS_NAME_PX = 10;
// This size and AXIS_NAME_PX repeat the font sizes written out in write_axis. prepare measures
// with them, so a change to one side must be made on the other.
constexpr double RANGE_PX = 8;

// Points of a row: its values up to the axis count.
std::size_t point_count(const Prepared& p, std::span<const double> values) {
    // A short row stops at its last value and a long one is cut at the last axis, which keeps the
    // indexing of mins and maxs in range.
    return values.size() < p.n_axes ? values.size() : p.n_axes;
}

// The attributes a line or curve of row `index` opens with.
void open_mark(std::string& svg, std::string_view element, std::int32_t index, std::string_view label) {
    // A line stands for a whole row, so data-idx and data-series carry the same number here,
    // unlike in write_dots. The tag is left open for the caller to finish.
    svg += '<';
    svg += element;
    svg += " data-idx=\"";
    kit::put_int(svg, index);
    svg += "\" data-series=\"";
    kit::put_int(svg, index);
    svg += "\" data-lbl=\"";
    kit::escape_xml(svg, label);
    svg += '"';
}

// Expects the colour without its '#', as hex6 returns it, and leaves the element open for the
// points or path data.
void put_stroke(std::string& svg, std::string_view colour_hex, double width, double opacity) {
    svg += " fill=\"none\" stroke=\"#";
    svg += colour_hex;
    svg += "\" stroke-width=\"";
    kit::put_f2(svg, width);
    svg += "\" stroke-opacity=\"";
    kit::put_f2(svg, opacity);
    svg += "\" stroke-linejoin=\"round\"";
}

}  // namespace

// Divides by n_axes - 1, which prepare keeps at 1 or more by refusing fewer than two axes. The
// first axis falls on margin_left and the last on margin_left + plot_w.
double Prepared::x(std::size_t k) const {
    return static_cast<double>(k) / static_cast<double>(n_axes - 1) * plot_w + margin_left;
}

// SVG's y grows downwards, so the value is taken off the bottom: an axis's minimum lies on the
// bottom edge and its maximum at margin_top. Each axis has its own scale.
double Prepared::y(std::size_t k, double v) const {
    const double b = static_cast<double>(margin_top) + plot_h;
    return b - (v - mins[k]) / (maxs[k] - mins[k]) * plot_h;
}

// The whole-pixel place of the axis line and its labels, while x keeps the fraction for the data.
// With four axes over 800 pixels, x puts axis 1 at 266.67 from the left margin.
std::int32_t Prepared::axis_x(std::size_t k) const {
    return kit::wrap_add(margin_left, kit::sat_i32(static_cast<double>(k) / static_cast<double>(n_axes - 1) * plot_w));
}

std::int32_t Prepared::bottom() const { return kit::wrap_add(margin_top, plot_h); }

std::optional<Prepared> prepare(const ParallelSpec& spec) {
    // Names and value rows are paired by position, and whatever has no partner is dropped: five
    // rows with three names draw three rows.
    const std::size_t n_rows = spec.series_names.size() < spec.series.size() ? spec.series_names.size()
                                                                             : spec.series.size();
    if (spec.axes.size() < 2 || n_rows == 0) return std::nullopt;
    Prepared p;
    p.n_axes = spec.axes.size();
    p.n_rows = n_rows;
    // The default size of 1000 by 500 gives a plot of 800 by 412. A width under 200 or a height
    // under 88 gives a negative size, which callers have to cope with.
    p.plot_w = kit::wrap_sub(spec.width, 200);
    p.plot_h = kit::wrap_sub(spec.height, 88);
    p.mins.assign(p.n_axes, std::numeric_limits<double>::infinity());
    p.maxs.assign(p.n_axes, -std::numeric_limits<double>::infinity());
    for (std::size_t r = 0; r < n_rows; ++r) {
        const std::vector<double>& row = spec.series[r];
        const std::size_t n = row.size() < p.n_axes ? row.size() : p.n_axes;
        for (std::size_t k = 0; k < n; ++k) {
            const double v = row[k];
            // Two separate tests, not an else: the first value on an axis has to replace both
            // infinities. NaN fails both and leaves the range alone.
            if (p.mins[k] > v) p.mins[k] = v;
            if (v > p.maxs[k]) p.maxs[k] = v;
        }
    }
    for (std::size_t k = 0; k < p.n_axes; ++k) {
        // A flat axis gets a span of one, so that y does not divide by zero. If every row has 7
        // the range becomes 7 to 8 and all of them meet the axis at its bottom.
        if (std::fabs(p.maxs[k] - p.mins[k]) < 1e-9) p.maxs[k] = p.mins[k] + 1.0;
    }
    std::vector<double> centres(p.n_axes);
    // Taken from axis_x, because that is where write_axis centres the labels.
    for (std::size_t k = 0; k < p.n_axes; ++k) centres[k] = p.axis_x(k);
    p.fit_names = tarn::common::centred_names_crowd(std::span(spec.axes).first(p.n_axes), centres, AXIS_NAME_PX, 2.0,
                                                    static_cast<double>(spec.width) - 2.0);
    std::vector<std::string> ranges(p.n_axes);
    // Two passes over the same strings, first the row of minimums and then the row of maximums, as
    // the two stand at different heights and cannot run into each other. One crowded row is enough
    // to set fit_ranges for both.
    for (const std::vector<double>* bound : {&p.mins, &p.maxs}) {
        for (std::size_t k = 0; k < p.n_axes; ++k) {
            ranges[k].clear();
            put_range_label(ranges[k], (*bound)[k]);
        }
        p.fit_ranges = p.fit_ranges || tarn::common::centred_names_crowd(ranges, centres, RANGE_PX, 2.0,
                                                                         static_cast<double>(spec.width) - 2.0);
    }
    return p;
}

namespace {

std::string opened(const ParallelSpec& spec, std::uint64_t cells, std::uint64_t bytes_each, std::string_view card) {
    std::string svg;
    // Space is set aside before the first write, so that a page with many marks is not copied
    // again and again as it grows.
    svg.reserve(tarn::common::page_reserve(cells, bytes_each, 4096));
    tarn::common::svg_open(svg, spec.width, spec.height, kit::LAYOUT_LINES);
    if (!card.empty()) {
        // The card goes under the title, which stands on it.
        svg += "<rect x=\"0\" y=\"0\" width=\"";
        kit::put_int(svg, spec.width);
        svg += "\" height=\"";
        kit::put_int(svg, spec.height);
        svg += "\" fill=\"";
        svg += card;
        svg += "\" rx=\"4\"/>";
    }
    tarn::common::svg_title(svg, spec.title, spec.width / 2, 26, card);
    return svg;
}

}  // namespace

std::string open(const ParallelSpec& spec, std::size_t n_axes, std::size_t n_rows, std::string_view card) {
    // Saturating, so an enormous table cannot wrap to a small size estimate.
    return opened(spec, kit::sat_mul_u64(n_axes, n_rows), 200, card);
}

// Used both by prepare when it measures and by write_axis when it writes, so the text tested for
// crowding is the text shown.
void put_range_label(std::string& out, double v) { kit::put_f1(out, v); }

void write_axis(std::string& svg, const Prepared& p, std::size_t k, std::string_view name, const AxisStyle& style) {
    const std::int32_t x = p.axis_x(k);
    const std::int32_t bottom = p.bottom();
    svg += "<line x1=\"";
    kit::put_int(svg, x);
    svg += "\" y1=\"";
    kit::put_int(svg, p.margin_top);
    svg += "\" x2=\"";
    kit::put_int(svg, x);
    svg += "\" y2=\"";
    kit::put_int(svg, bottom);
    svg += "\" stroke=\"";
    svg += style.line_colour;
    svg += "\" stroke-width=\"";
    svg += style.line_width;
    svg += "\"/><text x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, kit::wrap_add(bottom, 18));
    svg += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" fill=\"";
    svg += style.name_fill;
    // The class is what finalize's selectors look for; without crowding the name is written plain.
    svg += p.fit_names ? "\" class=\"tw-nm\">" : "\">";
    kit::escape_xml(svg, name);
    svg += "</text>";
    if (!style.ranges) return;
    // Index 0 is the minimum below the axis, under the name, and index 1 the maximum above it. The
    // same index picks the class, so that each row can be thinned separately.
    const std::int32_t label_y[2] = {kit::wrap_add(bottom, 32), kit::wrap_sub(p.margin_top, 6)};
    const double label_v[2] = {p.mins[k], p.maxs[k]};
    for (int i = 0; i < 2; ++i) {
        svg += "<text x=\"";
        kit::put_int(svg, x);
        svg += "\" y=\"";
        kit::put_int(svg, label_y[i]);
        svg += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"";
        svg += style.range_fill;
        svg += !p.fit_ranges ? "\">" : i == 0 ? "\" class=\"tw-rg0\">" : "\" class=\"tw-rg1\">";
        put_range_label(svg, label_v[i]);
        svg += "</text>";
    }
}

// names must hold at least p.n_axes entries, as it is indexed without a check.
void axes_grid(std::string& svg, std::span<const std::string> names, const Prepared& p) {
    const std::int32_t bottom = p.bottom();
    for (std::size_t k = 0; k < p.n_axes; ++k) {
        write_axis(svg, p, k, names[k], FRAME_AXIS);
        const std::int32_t x = p.axis_x(k);
        for (int t = 0; t < 5; ++t) {
            // Five ticks at the quarters of the height, counted up from the bottom: on a plot 412
            // high they stand 0, 103, 206, 309 and 412 above it.
            const std::int32_t d = kit::sat_i32(t * 0.25 * p.plot_h);
            const std::int32_t y = kit::wrap_sub(bottom, d);
            svg += "<line x1=\"";
            kit::put_int(svg, kit::wrap_sub(x, 3));
            svg += "\" y1=\"";
            kit::put_int(svg, y);
            svg += "\" x2=\"";
            kit::put_int(svg, kit::wrap_add(x, 3));
            svg += "\" y2=\"";
            kit::put_int(svg, y);
            svg += "\" stroke=\"#94a3b8\" stroke-width=\"0.5\"/>";
        }
    }
}

std::string finalize(std::string svg, const ParallelSpec& spec, bool fit_names, bool fit_ranges) {
    // Each row of range labels is thinned on its own, beside the names.
    constexpr std::string_view ROWS = ".tw-nm;.tw-rg0;.tw-rg1";
    // The offsets depend on the spelling of ROWS: the first selector has 6 characters and its
    // separator makes 7. Crowded ranges alone give the last two selectors, crowded names alone the
    // first, and neither gives an empty list.
    const std::string_view rows = fit_ranges ? (fit_names ? ROWS : ROWS.substr(7)) : fit_names ? ROWS.substr(0, 6) : "";
    return tarn::common::end_page(std::move(svg), spec.title, spec.hover, rows);
}

std::uint32_t colour(const ParallelSpec& spec, std::size_t i) { return tarn::common::palette_color(spec.palette, i); }

void write_bar_legend(std::string& svg, const ParallelSpec& spec, const Prepared& p, const BarLegend& legend) {
    const std::int32_t right = kit::wrap_sub(spec.width, p.margin_right);
    const std::int32_t bar_x = kit::wrap_add(right, 14);
    // Counts the names given, not p.n_rows, so a name without a row of values still has an entry.
    const std::size_t count = spec.series_names.size();
    const double top = static_cast<double>(p.margin_top) + 4;
    const tarn::common::LegendGrid grid = tarn::common::legend_grid(
        count, top, static_cast<double>(spec.height) - 8, bar_x, static_cast<double>(spec.width) - 4, 20, 14);
    for (std::size_t k = 0; k < count; ++k) {
        // In a single column every entry keeps to bar_x and rows are 20 apart, so entry 3 starts
        // 60 below the first. Once the grid wraps, both coordinates come from it. The plain row
        // position is worked out in 64 bits and clamped, so a long list cannot overflow.
        const std::int32_t x = grid.wrapped ? tarn::common::legend_px(grid.x(k, bar_x)) : bar_x;
        const std::int32_t y = grid.wrapped ? tarn::common::legend_px(grid.y(k, top))
                                            : kit::clamp_i32(static_cast<std::int64_t>(p.margin_top) + 4 +
                                                             20 * static_cast<std::int64_t>(k));
        const std::int32_t text_x = kit::wrap_add(x, 16);
        svg += "<rect x=\"";
        kit::put_int(svg, x);
        svg += "\" y=\"";
        kit::put_int(svg, y);
        svg += "\" ";
        svg += legend.bar;
        svg += " fill=\"";
        kit::put_hex_color(svg, colour(spec, k));
        svg += '"';
        svg += legend.bar_tail;
        svg += "/><text x=\"";
        kit::put_int(svg, text_x);
        svg += "\" y=\"";
        kit::put_int(svg, kit::wrap_add(y, legend.text_dy));
        svg += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"";
        svg += legend.text_fill;
        svg += "\">";
        // The name's room: to the picture's edge, or to the next column.
        const double room = (grid.wrapped ? grid.x(k, bar_x) + grid.column_width - 4 : spec.width - 4.0) - text_x;
        const std::string_view name = spec.series_names[k];
        if (!tarn::common::name_overruns(name, room, 10)) {
            kit::escape_xml(svg, name);
        } else {
            // The shortened text and the full name are both passed on to the writer.
            const tarn::common::FittedName shown = tarn::common::fit_legend_name(name, name.size(), room, 10);
            tarn::common::put_shortened_name(svg, shown.name, name);
        }
        svg += "</text>";
    }
}

// cx and cy arrive as finished text because the caller already has the dot's position formatted; x
// and y stay numbers, as they are also needed for the turn.
void write_slanted_name(std::string& svg, const SlantedName& style, std::string_view cx, std::string_view cy,
                        double x, double y, std::string_view colour_hex, std::string_view name, bool fitted) {
    svg += "<circle cx=\"";
    svg += cx;
    svg += "\" cy=\"";
    svg += cy;
    svg += "\" r=\"";
    svg += style.r;
    svg += "\" fill=\"#";
    svg += colour_hex;
    svg += "\"/><text x=\"";
    tarn::common::put_turn_number(svg, x, style.turn.x);
    svg += "\" y=\"";
    tarn::common::put_turn_number(svg, y, style.turn.y);
    svg += '"';
    // Given the same point and precision as the text's own x and y, so the name turns about its
    // start and does not drift away from its dot.
    tarn::common::attr_rotate(svg, style.angle, x, y, style.turn);
    svg += " text-anchor=\"start\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"";
    svg += style.font_size;
    // The name in the dot's colour, a shade of it where that does not read
    // on the card.
    svg += "\" font-weight=\"600\" fill=\"";
    // The '#' is put back because colour_hex comes without one.
    kit::put_hex_color(svg, kit::ink_in_hue(0xffffff, kit::rgb_of("#" + std::string(colour_hex), 0x334155)));
    svg += '"';
    if (style.across_row) {
        double font_px = 0;
        std::from_chars(style.font_size.data(), style.font_size.data() + style.font_size.size(), font_px);
        // Only names narrower than two letter sizes get the halo, so below 20 for 10 pixel
        // letters. Should the size fail to parse, font_px stays 0 and no halo is written.
        if (tarn::common::name_width_bound(name, font_px) < 2 * font_px) kit::put_text_halo(svg, 0xffffff);
    }
    svg += fitted ? " class=\"tw-sn\">" : ">";
    kit::escape_xml(svg, name);
    svg += "</text>";
}

bool slanted_names_crowd(std::span<const std::string> names, std::span<const double> xs, double y, double angle,
                         double font_px, double width) {
    // Degrees to radians. A negative angle turns upwards in SVG, so s is negative for rising names
    // and end_y lies above y.
    const double turn = angle * std::numbers::pi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    const std::size_t n = std::min(names.size(), xs.size());
    std::vector<double> starts(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const double run = tarn::common::name_width_bound(names[i], font_px);
        const double end_x = xs[i] + run * c, end_y = y + run * s;
        // Written as a negated conjunction so that a NaN position also counts as crowded. A name
        // of width 100 at -38 degrees ends about 79 to the right and 62 higher, and that end has
        // to stay at least 2 inside the picture's sides and top.
        if (!(end_x <= width - 2 && end_y >= 2 && end_x >= 2 && end_y <= y + font_px)) return true;
    }
    // Neighbours are compared pairwise, so the starts must be in order; xs itself may come in any
    // order.
    std::sort(starts.begin(), starts.end());
    const double across = std::fabs(s);
    for (std::size_t i = 1; i < n; ++i) {
        // Parallel slanted names are only gap * |sin| apart, measured across the text. At 38
        // degrees and size 9.5 the limit is 10.925, so starts closer than about 17.7 crowd.
        if ((starts[i] - starts[i - 1]) * across < 1.15 * font_px) return true;
    }
    return false;
}

std::string_view fitted_rows(bool names, bool slanted) {
    // tw-nm marks centred names and tw-sn those from write_slanted_name. The flags must be the
    // ones the names were written with.
    return names ? (slanted ? ".tw-nm;.tw-sn" : ".tw-nm") : (slanted ? ".tw-sn" : "");
}

std::string open_reserved(const ParallelSpec& spec, const Prepared& p, std::uint64_t bytes_each) {
    return opened(spec, kit::sat_mul_u64(p.n_axes, p.n_rows), bytes_each, {});
}

void write_row_gradients(std::string& svg, const ParallelSpec& spec, const Prepared& p, std::string_view prefix,
                         std::span<const Stop> stops) {
    svg += "<defs>";
    for (std::size_t r = 0; r < p.n_rows; ++r) {
        const std::string c = hex6(colour(spec, r));
        svg += "<linearGradient id=\"";
        svg += prefix;
        kit::put_uint(svg, r);
        // Coordinates are those of the drawing, not of each shape's box: a perfectly level line
        // has a box of no height, for which a box-relative gradient is not painted. It also puts
        // every stop at the same x in all rows.
        svg += "\" gradientUnits=\"userSpaceOnUse\" x1=\"";
        kit::put_int(svg, p.margin_left);
        svg += "\" y1=\"0\" x2=\"";
        kit::put_int(svg, kit::wrap_add(p.margin_left, p.plot_w));
        svg += "\" y2=\"0\">";
        for (const Stop& stop : stops) {
            svg += "<stop offset=\"";
            svg += stop.offset;
            svg += "\" stop-color=\"#";
            svg += c;
            svg += "\" stop-opacity=\"";
            svg += stop.opacity;
            svg += "\"/>";
        }
        svg += "</linearGradient>";
    }
    svg += "</defs>";
}

std::string hex6(std::uint32_t colour) {
    std::string hex;
    kit::put_hex_color(hex, colour);
    // put_hex_color writes a leading '#', which is dropped here because the users of this text add
    // their own.
    return hex.substr(1);
}

void put_point(std::string& out, double x, double y) {
    // Written in place and appended at once: a page holds one per point.
    char point[2 * kit::F2_BYTES + 1];
    // write_f2 returns the end of what it wrote, so the pieces follow one another without a
    // terminator. The buffer holds two numbers and the comma.
    char* at = kit::write_f2(point, x);
    *at++ = ',';
    at = kit::write_f2(at, y);
    out.append(point, static_cast<std::size_t>(at - point));
}

void write_polyline(std::string& svg, const Prepared& p, std::span<const double> values, std::uint32_t colour,
                    std::int32_t index, double width, double opacity, std::string_view label) {
    open_mark(svg, "polyline", index, label);
    put_stroke(svg, hex6(colour), width, opacity);
    svg += " points=\"";
    // A row without values still yields an element, with an empty point list, whereas write_curve
    // and write_dots write nothing for it.
    const std::size_t n = point_count(p, values);
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) svg += ' ';
        put_point(svg, p.x(k), p.y(k, values[k]));
    }
    svg += "\"/>";
}

void write_curve(std::string& svg, const Prepared& p, std::span<const double> values, std::string_view colour_hex,
                 std::int32_t index, double width, double opacity, std::string_view label) {
    const std::size_t n = point_count(p, values);
    // One point has no segment to draw. The return comes before anything is written, so no
    // half-open tag is left behind.
    if (n < 2) return;
    struct Pt {
        double x, y;
    };
    // The points with the first and the last doubled.
    std::vector<Pt> e;
    e.reserve(n + 2);
    e.push_back({p.x(0), p.y(0, values[0])});
    for (std::size_t k = 0; k < n; ++k) e.push_back({p.x(k), p.y(k, values[k])});
    // With both ends doubled, e has n + 2 entries and the points themselves are e[1] to e[n]. The
    // loop's highest index, s + 3, is then n + 1 and needs no special case at either end.
    e.push_back(e.back());
    open_mark(svg, "path", index, label);
    put_stroke(svg, colour_hex, width, opacity);
    svg += " d=\"M ";
    kit::put_f2(svg, e[1].x);
    svg += ' ';
    kit::put_f2(svg, e[1].y);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const Pt& p0 = e[s];
        const Pt& p1 = e[s + 1];
        const Pt& p2 = e[s + 2];
        const Pt& p3 = e[s + 3];
        // Catmull-Rom to Bezier: a control point lies a sixth of the distance between the two
        // neighbouring points away, so the curve passes through each value without a kink. For
        // heights 0, 60, 30 the first segment has control heights 0 + 60/6 = 10 and 60 - 30/6 =
        // 55.
        const double c1x = p1.x + (p2.x - p0.x) / 6.0;
        const double c1y = p1.y + (p2.y - p0.y) / 6.0;
        const double c2x = p2.x - (p3.x - p1.x) / 6.0;
        const double c2y = p2.y - (p3.y - p1.y) / 6.0;
        // A segment's six numbers are written in place and appended at once.
        char segment[6 * kit::F2_BYTES + 16];
        // The separators of a segment take 10 characters, which the 16 spare bytes of the buffer
        // must cover along with any that are added.
        char* at = tarn::common::put(segment, " C ");
        at = kit::write_f2(at, c1x);
        *at++ = ' ';
        at = kit::write_f2(at, c1y);
        at = tarn::common::put(at, ", ");
        at = kit::write_f2(at, c2x);
        *at++ = ' ';
        at = kit::write_f2(at, c2y);
        at = tarn::common::put(at, ", ");
        at = kit::write_f2(at, p2.x);
        *at++ = ' ';
        at = kit::write_f2(at, p2.y);
        svg.append(segment, static_cast<std::size_t>(at - segment));
    }
    svg += "\"/>";
}

void write_dots(std::string& svg, const Prepared& p, std::span<const double> values, std::uint32_t colour,
                std::int32_t row, double radius, double opacity) {
    const std::size_t n = point_count(p, values);
    if (n == 0) return;
    // Radius, colour and opacity are the same for the whole row, so the end of the element is
    // built once and appended to each dot.
    std::string tail = "\" r=\"";
    kit::put_f2(tail, radius);
    tail += "\" fill=\"";
    kit::put_hex_color(tail, colour);
    tail += "\" fill-opacity=\"";
    kit::put_f2(tail, opacity);
    tail += "\"/>";
    // Wrapping 32-bit index arithmetic: row * n_axes + k.
    const std::uint32_t base = static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(p.n_axes);
    // A dot's numbers are written in place and the dot appended at once.
    char dot[2 * tarn::common::INT_BYTES + 2 * kit::F2_BYTES + 64];
    for (std::size_t k = 0; k < n; ++k) {
        // The fixed text put into the buffer comes to 45 characters and has to stay within its 64
        // spare bytes; the tail is appended separately and does not count.
        char* at = tarn::common::put(dot, "<circle data-idx=\"");
        // Numbered by place in the full table, so row 2 of six axes has its fourth dot at 2 * 6 +
        // 3 = 15. A short row leaves its missing numbers unused and does not shift later rows.
        at = tarn::common::put_int(at, static_cast<std::int32_t>(base + static_cast<std::uint32_t>(k)));
        at = tarn::common::put(at, "\" data-series=\"");
        at = tarn::common::put_int(at, row);
        at = tarn::common::put(at, "\" cx=\"");
        at = kit::write_f2(at, p.x(k));
        at = tarn::common::put(at, "\" cy=\"");
        at = kit::write_f2(at, p.y(k, values[k]));
        svg.append(dot, static_cast<std::size_t>(at - dot));
        svg += tail;
    }
}

}  // namespace tarn::parallel::common
