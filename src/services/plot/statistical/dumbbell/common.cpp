/*
 * Supplies the steps the dumbbell variants are drawn with. The render loop sorts the rows and
 * derives the value axis, opens the frame, turns each row's values into pixel positions and passes
 * them to the variant's writer, which appends to the frame's page text. Along the way it notes
 * whether marks run into the legend's corner, since the legend is written last and needs a ground
 * behind its names in that case. SVG paints in document order, so the order of the appends decides
 * what covers what.
 */
#include "services/plot/statistical/dumbbell/common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/row_frame.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::dumbbell::common {
namespace {

constexpr std::int32_t LEFT = 132;
constexpr std::size_t LEGEND_LABEL_BYTES = 20;
// The picture's ground.
constexpr std::uint32_t GROUND = 0xFFFFFF;

}  // namespace

std::optional<Prepared> prepare(const DumbbellSpec& spec) {
    // The shortest list sets the row count, and surplus entries of the others are dropped: 5
    // labels, 5 starts and 4 ends give 4 rows.
    const std::size_t n = std::min({spec.labels.size(), spec.starts.size(), spec.ends.size()});
    if (n == 0) return std::nullopt;
    // One order, taken from the start values and labels, is applied to all three lists, so a label
    // keeps its own values.
    const tarn::common::Order order = tarn::common::sort_indices(spec.starts, n, spec.labels, spec.sort_order);
    Prepared p;
    p.count = n;
    p.labels = tarn::common::sorted(spec.labels, order);
    p.starts = tarn::common::sorted(spec.starts, order);
    p.ends = tarn::common::sorted(spec.ends, order);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (std::size_t i = 0; i < n; ++i) {
        for (const double v : {p.starts[i], p.ends[i]}) {
            // A NaN is left out of the range but its row stays. If every value is NaN, lo stays at
            // plus infinity and gives way to 0 below.
            if (std::isnan(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // The axis starts at 0 or lower: values from 15 to 68 start it at 0, values from -5 to 10
    // start it at -5.
    p.lo = std::min(0.0, lo);
    // At least a unit wide, unless every dumbbell would then fall within a
    // pixel of the axis's start (the plot is the row frame's, `LEFT` in and
    // its 20 pixels of room on the right); NaN counts as 1.
    const double width = tarn::common::floored_top(hi - p.lo, 0.0, 1.0,
                                                   static_cast<double>(std::int64_t{spec.width} - LEFT - 20));
    // A zero, negative or NaN width fails this comparison and becomes 1, so the render loop has a
    // positive divisor when it scales values.
    p.span = width > 0.0 ? width : 1.0;
    p.hi = p.lo + p.span;
    // A palette with one colour changes the start series alone; the end series then keeps its
    // default.
    if (!spec.palette.empty()) p.start_colour = spec.palette[0];
    if (spec.palette.size() >= 2) p.end_colour = spec.palette[1];
    return p;
}

void data_dot(std::string& page, const Prepared& p, std::size_t i, int series, std::string_view name, std::int64_t cx,
              std::int64_t cy, int r, std::uint32_t colour) {
    page += "<circle data-idx=\"";
    // Two numbers per row keep the dots distinct: row 3 has 6 for its start and 7 for its end.
    kit::put_uint(page, 2 * i + static_cast<std::size_t>(series));
    page += "\" data-series=\"";
    kit::put_int(page, series);
    page += "\" data-y=\"";
    // The value is taken from the row's data, not worked back from cx, which is already a whole
    // pixel.
    kit::put_f2(page, series == 0 ? p.starts[i] : p.ends[i]);
    page += "\" data-lbl=\"";
    // Label and series name come from the request and land inside an attribute, so both must be
    // escaped.
    kit::escape_xml(page, p.labels[i]);
    page += " (";
    kit::escape_xml(page, name);
    page += ")\" cx=\"";
    kit::put_int(page, cx);
    page += "\" cy=\"";
    kit::put_int(page, cy);
    page += "\" r=\"";
    kit::put_int(page, r);
    page += "\" fill=\"";
    kit::put_hex_color(page, colour);
    page += "\"/>";
}

tarn::common::Frame open_frame(const DumbbellSpec& spec, const Prepared& p) {
    return tarn::common::open_row_frame(
        tarn::common::row_frame_input(spec, LEFT, p.lo, p.hi, tarn::common::page_reserve(p.count, 400, 16048),
                                         kit::LAYOUT_LINES));
}

void label_left(tarn::common::Frame& frame, const std::vector<std::string>& labels, std::size_t i, std::int32_t y) {
    tarn::common::row_label(frame, labels[i], y);
}

namespace {

// Used for both the overlap box and the drawn entries, so the two agree: a frame 1000 wide gives
// 860. The subtraction is done in 64 bits, so it can't overflow before the clamp.
std::int32_t legend_x(const tarn::common::Frame& frame) { return kit::clamp_i32(std::int64_t{frame.width} - 140); }

}  // namespace

bool LegendBox::under(const RowGeometry& row, std::int64_t reach) const {
    // Strict comparisons, so marks that merely touch the box don't count. With a box top at 42 and
    // a reach of 6, a row at y 36 stays clear and one at 37 may overlap, if it also meets the box
    // sideways.
    return row.y + reach > top && row.y - reach < bottom && row.xl + row.w + reach > left && row.xl - reach < right;
}

LegendBox legend_box(const tarn::common::Frame& frame, const DumbbellSpec& spec) {
    // The names are measured after the same 20-byte cut they are drawn with, and the wider one
    // sets the box's width.
    const double names = std::max(tarn::common::name_width_bound(kit::utf8_cut(spec.start_name, LEGEND_LABEL_BYTES), 10),
                                  tarn::common::name_width_bound(kit::utf8_cut(spec.end_name, LEGEND_LABEL_BYTES), 10));
    const std::int64_t left = legend_x(frame);
    // The limit of 1e6 keeps the cast to an integer in range. The top matches the first entry's y,
    // and the bottom lies 12 px below the second's.
    return {left, left + 16 + static_cast<std::int64_t>(std::ceil(std::min(names, 1e6))), std::int64_t{frame.top} + 4,
            std::int64_t{frame.top} + 34};
}

std::string finalize(tarn::common::Frame frame, const DumbbellSpec& spec, std::uint32_t start_colour,
                     std::uint32_t end_colour, bool marks_under) {
    const std::int32_t x = legend_x(frame);
    const std::int32_t y0 = kit::clamp_i32(std::int64_t{frame.top} + 4);
    const std::int32_t y1 = kit::clamp_i32(std::int64_t{frame.top} + 22);
    if (marks_under) {
        // Rows run beneath the key: its names stand on the picture's ground.
        tarn::common::svg_legend_item_on(frame.page, 0, spec.start_name, start_colour, x, y0, LEGEND_LABEL_BYTES,
                                         GROUND);
        tarn::common::svg_legend_item_on(frame.page, 1, spec.end_name, end_colour, x, y1, LEGEND_LABEL_BYTES, GROUND);
    } else {
        tarn::common::svg_legend_item(frame.page, 0, spec.start_name, start_colour, x, y0, LEGEND_LABEL_BYTES);
        tarn::common::svg_legend_item(frame.page, 1, spec.end_name, end_colour, x, y1, LEGEND_LABEL_BYTES);
    }
    // The frame is given up here, so whatever belongs in the picture must be appended before.
    return tarn::common::finalize(std::move(frame), spec.hover_slots);
}

std::string render_rows(const DumbbellSpec& spec, RowWriter write_row, std::string_view before_rows,
                        std::int64_t reach) {
    const std::optional<Prepared> prepared = prepare(spec);
    // Leaves before a frame is opened, so a chart without rows has no side effects from opening
    // one.
    if (!prepared) return {};
    const Prepared& p = *prepared;
    tarn::common::Frame frame = open_frame(spec, p);
    frame.page += before_rows;
    const double pw = frame.plot_width;
    const double band = static_cast<double>(frame.plot_height) / static_cast<double>(p.count);
    tarn::common::fit_row_labels(frame, p.count, band);
    // Linear from the plot's left edge: with left 132, a plot 848 wide, lo 0 and span 68, the
    // value 34 lands at 132 + 424 = 556.
    auto x_of = [&](double v) { return std::int64_t{frame.left} + kit::sat_i32((v - p.lo) / p.span * pw); };
    const LegendBox key = legend_box(frame, spec);
    bool marks_under = false;
    RowGeometry row;
    for (std::size_t i = 0; i < p.count; ++i) {
        row.i = i;
        // Half a band is added to reach the row's centre: a plot 410 high with 5 rows has bands of
        // 82, so with top 38 the first two rows lie at 79 and 161.
        row.y = std::int64_t{frame.top} + kit::sat_i32(static_cast<double>(i) * band + band / 2.0);
        row.sx = x_of(p.starts[i]);
        row.ex = x_of(p.ends[i]);
        row.xl = std::min(row.sx, row.ex);
        const std::int64_t w = std::max(row.sx, row.ex) - row.xl;
        // Equal positions still get a width of 1, so variants that draw a bar from xl and w keep a
        // visible one.
        row.w = w >= 2 ? w : 1;
        write_row(frame, spec, p, row);
        // One overlapping row is enough, and later rows can't reset the flag.
        marks_under = marks_under || key.under(row, reach);
    }
    return finalize(std::move(frame), spec, p.start_colour, p.end_colour, marks_under);
}

void dots(std::string& page, const DumbbellSpec& spec, const Prepared& p, const RowGeometry& row, int r_start,
          int r_end) {
    // The start dot goes first, so where both values share a position the end dot covers it.
    data_dot(page, p, row.i, 0, spec.start_name, row.sx, row.y, r_start, p.start_colour);
    data_dot(page, p, row.i, 1, spec.end_name, row.ex, row.y, r_end, p.end_colour);
}

void row_label(tarn::common::Frame& frame, const Prepared& p, const RowGeometry& row) {
    label_left(frame, p.labels, row.i, kit::clamp_i32(row.y));
}

void connector_open(std::string& page, const RowGeometry& row) {
    // Runs from start to end, not from left to right, so a marker at the line's end sits on the
    // end value even when the value falls.
    page += "<line x1=\"";
    kit::put_int(page, row.sx);
    page += "\" y1=\"";
    kit::put_int(page, row.y);
    page += "\" x2=\"";
    kit::put_int(page, row.ex);
    page += "\" y2=\"";
    kit::put_int(page, row.y);
    page += '"';
}

void styled_circle(std::string& page, std::int64_t x, const RowGeometry& row, int r, std::string_view before,
                   std::uint32_t colour, std::string_view after) {
    page += "<circle cx=\"";
    kit::put_int(page, x);
    page += "\" cy=\"";
    kit::put_int(page, row.y);
    page += "\" r=\"";
    kit::put_int(page, r);
    page += '"';
    // The text before must end inside an open attribute value, and the text after must close that
    // value and the tag.
    page += before;
    kit::put_hex_color(page, colour);
    page += after;
}

void styled_circles(std::string& page, const Prepared& p, const RowGeometry& row, int r, std::string_view before,
                    std::string_view after) {
    styled_circle(page, row.sx, row, r, before, p.start_colour, after);
    styled_circle(page, row.ex, row, r, before, p.end_colour, after);
}

}  // namespace tarn::dumbbell::common
