/*
 * Carries a slope chart from its render input to the finished page, with the row drawing left to a
 * function the variant passes in. render_rows runs the steps: prepare sorts the rows and fixes the
 * scale, the label heights decide which side labels are shown, then frame, axes and rows are
 * written into one string that finalize wraps. Prepared is the state the steps share; its row
 * index is the position in drawing order. Label heights used for the overlap test must match those
 * the row writer draws at.
 */
#include "services/plot/statistical/slope/common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/page_end.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::slope::common {

namespace {
// An object with static lifetime, so finalize can pass a reference when the input has no hover
// slots.
const std::vector<hover::HoverSlot> NO_SLOTS;
// The title's baseline.
constexpr std::int32_t TITLE_Y = 26;
}  // namespace

void open_svg(std::string& svg, const FrameInput& input) {
    tarn::common::svg_open(svg, input.width, input.height, input.layout);
    tarn::common::svg_heading(svg, input.title, input.width / 2, TITLE_Y);
}

std::optional<tarn::common::NameBox> title_box(const FrameInput& input) {
    if (input.title.empty()) return std::nullopt;
    // Must use the same position as the heading in open_svg, or the box no longer covers the
    // title.
    return tarn::common::heading_box(input.title, input.width / 2, TITLE_Y);
}

std::string finalize(std::string svg, const FrameInput& input, std::string_view fitted_names, std::string_view clear) {
    return tarn::common::end_page(std::move(svg), input.title, input.hover ? *input.hover : NO_SLOTS, fitted_names,
                                  clear);
}

namespace {

constexpr std::size_t SIDE_LABEL_BYTES = 14;

void axis(std::string& svg, std::int32_t x, std::int32_t top, std::int32_t bottom) {
    svg += "<line x1=\"";
    kit::put_int(svg, x);
    svg += "\" y1=\"";
    kit::put_int(svg, top);
    svg += "\" x2=\"";
    kit::put_int(svg, x);
    svg += "\" y2=\"";
    kit::put_int(svg, bottom);
    svg += "\" stroke=\"#6b7280\" stroke-width=\"1.2\" class=\"tw-ax-y\"/>";
}

void column_title(std::string& svg, std::int32_t x, std::int32_t top, std::string_view title) {
    svg += "<text x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    // Widened before the subtraction so that it cannot overflow 32 bits.
    kit::put_int(svg, std::int64_t{top} - 10);
    svg +=
        "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"700\" "
        "fill=\"#374151\">";
    kit::escape_xml(svg, title);
    svg += "</text>";
}

// A side label's room: from its anchor to 2 px inside the picture's edge.
constexpr double EDGE_PAD = 2;
constexpr double SIDE_FONT_PX = 9;
// The pitch labels keep at least, one under another: a line of 9 px text.
constexpr std::int64_t LABEL_PITCH = 11;

// Writes the label whole when name and figure fit the room, otherwise in a shortened form with a
// tooltip. The figure's width is taken off the room first, so it is the name that gives way.
void side_label(std::string& svg, std::int64_t x, std::int32_t y, std::string_view anchor, std::string_view label,
                double value, double room) {
    svg += "<text x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, std::int64_t{y} + 4);
    svg += "\" text-anchor=\"";
    svg += anchor;
    svg += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#374151\">";
    const std::string_view name = kit::utf8_cut(label, SIDE_LABEL_BYTES);
    std::string figure = " (";
    kit::put_f2_keeping_small(figure, value);
    figure += ')';
    const auto overruns = [&](std::string_view n, std::string_view f) {
        return tarn::common::name_overruns(n, room - tarn::common::name_width_bound(f, SIDE_FONT_PX), SIDE_FONT_PX);
    };
    if (!overruns(name, figure)) {
        kit::escape_xml(svg, name);
        svg += figure;
        svg += "</text>";
        return;
    }
    // Too long for its side: the figure in short where it is long, the name
    // shortened to what is left, the whole label in the tooltip.
    std::string whole(label);
    // Joined before the figure may be shortened below, so the tooltip keeps the full number and
    // the uncut label.
    whole += figure;
    // Infinite and NaN values keep their first form.
    if (std::isfinite(value) && std::fabs(value) >= 1e6) {
        figure = " (";
        kit::put_compact(figure, value);
        figure += ')';
    }
    const tarn::common::FittedName shown = tarn::common::fit_legend_name(
        name, SIDE_LABEL_BYTES, room - tarn::common::name_width_bound(figure, SIDE_FONT_PX), SIDE_FONT_PX);
    kit::escape_xml(svg, shown.name);
    if (shown.cut) svg += "&#8230;";
    svg += figure;
    svg += "<title>";
    kit::escape_xml(svg, whole);
    svg += "</title></text>";
}

}  // namespace

// Title and hover point into the spec, which must therefore outlive the frame.
FrameInput frame_of(const SlopeSpec& spec) { return {spec.title, spec.width, spec.height, &spec.hover}; }

std::int32_t Prepared::y(double v) const {
    // The scale is turned over because SVG y grows downward. With min 10, range 40, top 56 and
    // plot_h 414, the value 30 gives 56 + 0.5 * 414 = 263.
    return kit::clamp_i32(std::int64_t{top} + kit::sat_i32((1.0 - (v - min) / range) * static_cast<double>(plot_h)));
}

std::optional<Prepared> prepare(const SlopeSpec& spec) {
    // Longer columns are cut to the shortest before sorting, so surplus values affect neither
    // order nor scale.
    const std::size_t n = std::min({spec.labels.size(), spec.left.size(), spec.right.size()});
    if (n == 0) return std::nullopt;
    const tarn::common::Order order = tarn::common::sort_indices(spec.left, n, spec.labels, spec.sort_order);
    Prepared p;
    p.n = n;
    // One order is applied to all three columns, which keeps each row's label and values together.
    p.labels = tarn::common::sorted(spec.labels, order);
    p.lefts = tarn::common::sorted(spec.left, order);
    p.rights = tarn::common::sorted(spec.right, order);
    // Starts inverted, so the first number sets both bounds.
    p.min = std::numeric_limits<double>::infinity();
    p.max = -p.min;
    for (const std::vector<double>* column : {&p.lefts, &p.rights}) {
        for (const double v : *column) {
            if (std::isnan(v)) continue;
            p.min = std::min(p.min, v);
            p.max = std::max(p.max, v);
        }
    }
    const double range = p.max - p.min;
    // Equal values, or no number at all, fail this test and get the floor, which keeps the
    // division in y away from zero. Equal values then all sit at the foot, since v - min is 0.
    p.range = range > 1e-12 ? range : 1e-12;
    p.right_x = kit::clamp_i32(std::int64_t{spec.width} - 100);
    // The 86 is the 56 above the band plus 30 below it: a height of 500 gives 414, with the foot
    // at 470.
    p.plot_h = kit::clamp_i32(std::int64_t{spec.height} - 86);
    p.width = spec.width;
    return p;
}

void draw_axes(std::string& svg, const SlopeSpec& spec, const Prepared& p) {
    const std::int32_t bottom = kit::clamp_i32(std::int64_t{p.top} + p.plot_h);
    axis(svg, p.left_x, p.top, bottom);
    axis(svg, p.right_x, p.top, bottom);
    column_title(svg, p.left_x, p.top, spec.left_label);
    column_title(svg, p.right_x, p.top, spec.right_label);
}

void dot(std::string& svg, std::int32_t cx, std::int32_t cy, std::string_view colour, double r) {
    svg += "<circle cx=\"";
    kit::put_int(svg, cx);
    svg += "\" cy=\"";
    kit::put_int(svg, cy);
    svg += "\" r=\"";
    kit::put_f2(svg, r);
    svg += "\" fill=\"";
    svg += colour;
    svg += "\"/>";
}

void label_left(std::string& svg, const Prepared&, std::int32_t x, std::int32_t y, std::string_view label,
                double value) {
    // The room runs from the anchor to the left edge less the pad: 100 - 6 - 2 = 92 for an axis at
    // 100.
    side_label(svg, std::int64_t{x} - 6, y, "end", label, value, static_cast<double>(x) - 6 - EDGE_PAD);
}

void label_right(std::string& svg, const Prepared& p, std::int32_t x, std::int32_t y, std::string_view label,
                 double value) {
    // The same room on the other side: with width 700 and the axis at 600 it is 700 - 606 - 2 =
    // 92.
    side_label(svg, std::int64_t{x} + 6, y, "start", label, value,
               static_cast<double>(p.width) - (static_cast<double>(x) + 6) - EDGE_PAD);
}

// Repeats the heights row_ends draws at; if the two differ, the overlap test judges labels where
// they do not stand.
void value_places(const SlopeSpec&, const Prepared& p, std::vector<std::int64_t>& left,
                  std::vector<std::int64_t>& right) {
    for (std::size_t i = 0; i < p.n; ++i) {
        left[i] = p.y(p.lefts[i]);
        right[i] = p.y(p.rights[i]);
    }
}

std::vector<bool> labels_kept_apart(std::span<const std::int64_t> ys) {
    std::vector<std::size_t> order;
    order.reserve(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i)
        if (ys[i] != NO_LABEL) order.push_back(i);
    // Stable, so among equal heights the row drawn first keeps its label.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ys[a] < ys[b]; });
    std::vector<bool> kept(ys.size(), true);
    bool all = true;
    std::int64_t last = NO_LABEL;
    for (const std::size_t i : order) {
        // Measured from the last label kept, not from the nearest neighbour: of 100, 105 and 112
        // the second goes (5 < 11) and the third stays (12). The NO_LABEL test comes first because
        // subtracting that value could overflow.
        if (last != NO_LABEL && ys[i] - last < LABEL_PITCH) {
            kept[i] = false;
            all = false;
            continue;
        }
        last = ys[i];
    }
    // Empty stands for every row shown, as shows_left and shows_right read it.
    if (all) kept.clear();
    return kept;
}

std::string_view direction_colour(double left, double right) { return right >= left ? "#10B981" : "#F43F5E"; }

std::string palette_text(const SlopeSpec& spec, std::size_t i) {
    return kit::hex_color(tarn::common::palette_color(spec.palette, i));
}

// The index written is the row's place after sorting, not its place in the request.
void mark_attrs(std::string& svg, const Prepared& p, std::size_t i) {
    svg += " data-idx=\"";
    kit::put_uint(svg, i);
    svg += "\" data-lbl=\"";
    kit::escape_xml(svg, p.labels[i]);
    svg += '"';
}

void straight_line(std::string& svg, const Prepared& p, std::size_t i, std::string_view colour, std::string_view width,
                   std::string_view opacity) {
    svg += "<line";
    mark_attrs(svg, p, i);
    svg += " x1=\"";
    kit::put_int(svg, p.left_x);
    svg += "\" y1=\"";
    kit::put_int(svg, p.y(p.lefts[i]));
    svg += "\" x2=\"";
    kit::put_int(svg, p.right_x);
    svg += "\" y2=\"";
    kit::put_int(svg, p.y(p.rights[i]));
    svg += "\" stroke=\"";
    svg += colour;
    svg += "\" stroke-width=\"";
    svg += width;
    svg += "\" stroke-linecap=\"round\" opacity=\"";
    svg += opacity;
    svg += "\"/>";
}

// Leaves the d attribute open: path data must follow, then path_close.
void path_open(std::string& svg, const Prepared& p, std::size_t i) {
    svg += "<path";
    mark_attrs(svg, p, i);
    svg += " d=\"";
}

void path_close(std::string& svg, std::string_view colour, std::string_view style) {
    svg += "\" fill=\"none\" stroke=\"";
    svg += colour;
    svg += "\" ";
    svg += style;
    svg += "/>";
}

// Each control point has the height of its own end, so the curve leaves and meets the axes level.
// From 56 to 263 with bend 175 and axes at 100 and 600 it writes "M 100 56 C 275 56 425 263 600
// 263".
void s_curve(std::string& svg, const Prepared& p, std::int64_t yl, std::int64_t yr, std::int64_t bend) {
    const std::int64_t lx = p.left_x;
    const std::int64_t rx = p.right_x;
    svg += "M ";
    for (const std::int64_t v : {lx, yl}) {
        kit::put_int(svg, v);
        svg += ' ';
    }
    svg += "C ";
    for (const std::int64_t v : {lx + bend, yl, rx - bend, yr, rx}) {
        kit::put_int(svg, v);
        svg += ' ';
    }
    kit::put_int(svg, yr);
}

// Callers draw the row's line before this, so that the dots lie on top of it.
void row_ends(std::string& svg, const SlopeSpec& spec, const Prepared& p, std::size_t i, std::string_view colour,
              double r) {
    const std::int32_t yl = p.y(p.lefts[i]);
    const std::int32_t yr = p.y(p.rights[i]);
    dot(svg, p.left_x, yl, colour, r);
    dot(svg, p.right_x, yr, colour, r);
    if (!spec.show_text) return;
    if (p.shows_left(i)) label_left(svg, p, p.left_x, yl, p.labels[i], p.lefts[i]);
    if (p.shows_right(i)) label_right(svg, p, p.right_x, yr, p.labels[i], p.rights[i]);
}

std::string render_rows(const SlopeSpec& spec, std::size_t row_bytes, bool axes, RowsWriter rows,
                        LabelPlaces places) {
    std::optional<Prepared> prepared = prepare(spec);
    if (!prepared) return {};
    if (spec.show_text) {
        // Filled with NO_LABEL, so a row the places function passes over takes no part in the
        // overlap test.
        std::vector<std::int64_t> left(prepared->n, NO_LABEL), right(prepared->n, NO_LABEL);
        places(spec, *prepared, left, right);
        // Each side is judged alone, so a row may show one label and not the other. Both lists
        // must be set before rows runs, because the row writers consult them.
        prepared->left_shown = labels_kept_apart(left);
        prepared->right_shown = labels_kept_apart(right);
    }
    std::string svg;
    svg.reserve(tarn::common::page_reserve(prepared->n, row_bytes, 1024));
    const FrameInput frame = frame_of(spec);
    open_svg(svg, frame);
    // Axes go in before the rows, so the marks are painted over them.
    if (axes) draw_axes(svg, spec, *prepared);
    rows(svg, spec, *prepared);
    return finalize(std::move(svg), frame);
}

}  // namespace tarn::slope::common
