/*
 * Writes the frame of a chart laid out in rows: the opened SVG, title, x ticks with grid lines,
 * axes and axis labels. The caller then adds row labels to the returned frame, whose page text
 * they all append to.
 */
#include "services/plot/statistical/common/row_frame.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::common {
namespace {

constexpr std::size_t ROW_LABEL_BYTES = 18;
constexpr int TICKS = 7;

// Adds in 64 bits and then clamps, so extreme sizes cannot overflow a 32-bit coordinate.
std::int32_t sum(std::int64_t a, std::int64_t b) { return kit::clamp_i32(a + b); }

// Stops inside the open y attribute: the caller writes the number next, and label_close ends the
// quote and the element.
void label_open(Frame& frame, std::int64_t x) {
    frame.page += "<text x=\"";
    kit::put_int(frame.page, x);
    frame.page += "\" y=\"";
}

void label_open(Frame& frame) { label_open(frame, std::int64_t{frame.left} - 6); }

void label_close(Frame& frame, std::string_view label) {
    frame.page +=
        "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\" "
        "class=\"tw-yt\">";
    // Cut before escaping, so the limit counts the label's own bytes and cannot split an escape
    // such as &amp;.
    kit::escape_xml(frame.page, kit::utf8_cut(label, ROW_LABEL_BYTES));
    frame.page += "</text>";
}

}  // namespace

Frame open_row_frame(const RowFrameInput& in) {
    const std::int32_t top = ROW_FRAME_TOP;
    const std::int32_t pw = kit::clamp_i32(std::int64_t{in.width} - in.left - in.right);
    const std::int32_t ph = kit::clamp_i32(std::int64_t{in.height} - 90);
    Frame f = Frame::begin(in.title, in.width, in.height, in.left, top, pw, ph, in.reserve);
    svg_open_rescalable(f.page, in.width, in.height, in.left, top, pw, ph, in.layout);
    const std::int32_t mid_x = sum(in.left, pw / 2);
    svg_title(f.page, in.title, mid_x, 26);
    const std::int32_t bottom = sum(top, ph);
    const std::int32_t tick_y = sum(bottom, 14);
    // One form chosen for the whole range serves all the ticks. The 6 is the number of steps
    // between the seven ticks, as is the divisor below, so they change together with TICKS.
    const kit::TickForm form = x_tick_form(in.lo, in.hi, 6);
    for (int i = 0; i < TICKS; ++i) {
        const double t = static_cast<double>(i) / 6.0;
        const std::int32_t x = sum(in.left, kit::sat_i32(static_cast<double>(pw) * t));
        // The first tick falls on the left edge of the plot and gets no grid line. With pw 480,
        // tick 3 has t = 0.5 and stands 240 right of that edge.
        if (i >= 1) svg_vgrid_vis(f.page, x, top, bottom, in.gridlines);
        svg_tick_x(f.page, x, tick_y, in.lo + t * (in.hi - in.lo), form);
    }
    svg_axis_lines(f.page, in.left, top, pw, ph);
    svg_x_label(f.page, in.x_label, mid_x, sum(in.height, -4));
    svg_y_label(f.page, in.y_label, 14, top, ph);
    return f;
}

void row_label(Frame& frame, std::string_view label, std::int32_t y) {
    label_open(frame);
    kit::put_int(frame.page, std::int64_t{y} + 3);
    label_close(frame, label);
}

// The text is anchored at its end, so `x` is its right edge and longer labels grow leftward.
void row_label_ending(Frame& frame, std::string_view label, std::int32_t x, std::int32_t y) {
    label_open(frame, x);
    kit::put_int(frame.page, std::int64_t{y} + 3);
    label_close(frame, label);
}

void row_label(Frame& frame, std::string_view label, double y) {
    label_open(frame);
    kit::put_f2(frame.page, y + 3.0);
    label_close(frame, label);
}

void fit_row_labels(Frame& frame, std::size_t count, double pitch) {
    constexpr double LABEL_PX = 10;
    // The selector names the class label_close writes, and LABEL_PX matches its font size; change
    // them together.
    if (names_crowd_down(count, pitch, LABEL_PX)) frame.fitted_names = ".tw-yt";
}

}  // namespace tarn::common
