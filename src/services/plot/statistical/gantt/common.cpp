#include "services/plot/statistical/gantt/common.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/row_frame.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::gantt::common {
namespace {

constexpr std::int32_t LEFT = 132;
constexpr std::size_t LEGEND_LABEL_BYTES = 18;

double clamp_fraction(double v) {
    if (std::isnan(v)) return v;
    return std::min(1.0, std::max(0.0, v));
}

tarn::common::LegendRoom legend_room(double width, double height) {
    return {width - 132.0, static_cast<double>(tarn::common::ROW_FRAME_TOP), width - 4.0, height - 8.0, 20,
            LEGEND_LABEL_BYTES};
}

tarn::common::LegendRoom legend_room(const tarn::common::Frame& frame) { return legend_room(frame.width, frame.height); }

// The box the legend's entries take: its grid of swatches and names, with
// a little air round them.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Box legend_box(const GanttSpec& spec, const Prepared& p) {
    const tarn::common::LegendRoom room = legend_room(spec.width, spec.height);
    const tarn::common::LegendGrid grid = tarn::common::legend_grid(
        p.legend_names.size(), room.top, room.bottom, room.left, room.right, room.pitch, room.least_pitch);
    const double rows = static_cast<double>(std::min(grid.rows, p.legend_names.size()));
    return {room.left - 4, room.top - 4, room.right, room.top + (rows - 1) * grid.pitch + 16};
}

}  // namespace

std::optional<Prepared> prepare(const GanttSpec& spec) {
    const std::size_t n = std::min({spec.labels.size(), spec.starts.size(), spec.ends.size()});
    if (n == 0) return std::nullopt;
    const tarn::common::Order order = tarn::common::sort_indices(spec.starts, n, spec.labels, spec.sort_order);
    Prepared p;
    p.n = n;
    p.labels = tarn::common::sorted(spec.labels, order);
    p.starts = tarn::common::sorted(spec.starts, order);
    p.ends = tarn::common::sorted(spec.ends, order);
    if (spec.categories.size() >= n) {
        p.categories = tarn::common::sorted(spec.categories, order);
    } else {
        p.categories.assign(n, std::string());
    }
    if (spec.color_values.size() >= n) {
        p.progress_values.reserve(n);
        for (std::size_t k : order) p.progress_values.push_back(clamp_fraction(spec.color_values[k]));
    } else {
        p.progress_values.assign(n, 0.0);
    }
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = p.starts[i];
        const double e = p.ends[i];
        // A NaN in a pair gives the other value; a NaN pair changes nothing.
        const double a = std::isnan(s) ? e : (std::isnan(e) ? s : std::min(s, e));
        const double b = std::isnan(s) ? e : (std::isnan(e) ? s : std::max(s, e));
        if (!std::isnan(a)) lo = std::min(lo, a);
        if (!std::isnan(b)) hi = std::max(hi, b);
    }
    // At least a unit wide, unless every task would then be drawn within a
    // pixel (over the widest plot the row frame gives, `LEFT` in and 20
    // pixels short of the right edge); also a unit for a range that is not a
    // number.
    const double width =
        tarn::common::floored_top(hi - lo, 0.0, 1.0, static_cast<double>(std::int64_t{spec.width} - LEFT - 20));
    p.lo = lo;
    p.span = width > 0.0 ? width : 1.0;
    std::size_t k = 0;
    for (const std::string& c : p.categories) {
        if (c.empty() || p.colours.count(c) != 0) continue;
        p.colours.emplace(c, tarn::common::palette_color(spec.palette, k++));
        p.legend_names.push_back(c);
    }
    return p;
}

void bar_data_attrs(std::string& page, const Prepared& p, std::size_t i) {
    page += " data-idx=\"";
    kit::put_uint(page, i);
    page += "\" data-y=\"";
    kit::put_f2(page, p.ends[i] - p.starts[i]);
    page += "\" data-lbl=\"";
    kit::escape_xml(page, p.labels[i]);
    page += '"';
}

tarn::common::Frame open_frame(const GanttSpec& spec, const Prepared& p) { return open_frame(spec, p, 20); }

tarn::common::Frame open_frame(const GanttSpec& spec, const Prepared& p, std::int32_t right) {
    // The input holds a view of the layout word: the word outlives it (a
    // temporary here was gone before the frame was written).
    const std::string layout = kit::bars_layout(true, 1);
    tarn::common::RowFrameInput in = tarn::common::row_frame_input(
        spec, LEFT, p.lo, p.lo + p.span, tarn::common::page_reserve(p.n, 220, 16048), layout);
    in.right = right;
    return tarn::common::open_row_frame(in);
}

namespace {

// Whether a mark of the rows by the key's entries would reach under them
// across a plot that runs to 20 px short of the picture's right edge:
// their rows' ends (and a milestone's diamond) against the key's box.
bool marks_reach_key(const GanttSpec& spec, const Prepared& p, MarkReach reach) {
    if (p.legend_names.empty()) return false;
    const Box key = legend_box(spec, p);
    const double top = tarn::common::ROW_FRAME_TOP;
    const double plot_w = static_cast<double>(spec.width) - LEFT - 20;
    const double rh = (static_cast<double>(spec.height) - 90) / static_cast<double>(p.n);
    const double bh = std::max(0.55 * rh, 6.0);
    if (!(rh > 0)) return false;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double yc = top + (static_cast<double>(i) + 0.5) * rh;
        if (yc - bh / 2 > key.y1) break;
        if (yc + bh / 2 < key.y0) continue;
        const double s = (p.starts[i] - p.lo) / p.span, e = (p.ends[i] - p.lo) / p.span;
        const double right = LEFT + plot_w * std::max(s, e) + (reach != nullptr ? reach(p, i, bh).right : 0.0) + 3;
        if (right > key.x0) return true;
    }
    return false;
}

}  // namespace

void label_left(tarn::common::Frame& frame, const std::vector<std::string>& labels, std::size_t i, std::int32_t y) {
    tarn::common::row_label(frame, labels[i], y);
}

void legend(tarn::common::Frame& frame, const Prepared& p) {
    const tarn::common::LegendRoom room = legend_room(frame);
    tarn::common::svg_legend_column(
        frame.page, p.legend_names.size(), room, [&](std::size_t i) { return std::string_view(p.legend_names[i]); },
        [&](std::size_t i) { return p.colours.at(p.legend_names[i]); });
}

void bar_rect_open(std::string& page, const Prepared& p, const BarGeometry& bar) {
    page += "<rect";
    bar_data_attrs(page, p, bar.i);
    page += " x=\"";
    kit::put_int(page, bar.x);
    page += "\" y=\"";
    kit::put_f2(page, bar.top);
    page += "\" width=\"";
    kit::put_int(page, bar.width);
    page += "\" height=\"";
    page += bar.bh_text;
    page += "\" rx=\"3\" fill=\"";
    kit::put_hex_color(page, bar.colour);
    page += '"';
}

std::string render_rows(const GanttSpec& spec, MarkWriter mark, MarkReach reach) {
    const std::optional<Prepared> prepared = prepare(spec);
    if (!prepared) return {};
    const Prepared& p = *prepared;
    // Marks that would run under the key leave it a column of its own.
    const bool key_column = marks_reach_key(spec, p, reach);
    tarn::common::Frame frame = open_frame(spec, p, key_column ? 140 : 20);
    const double pw = frame.plot_width;
    const double rh = static_cast<double>(frame.plot_height) / static_cast<double>(p.n);
    tarn::common::fit_row_labels(frame, p.n, rh);
    BarGeometry bar;
    bar.bh = std::max(0.55 * rh, 6.0);
    const std::string bh_text = kit::fmt_f2(bar.bh);
    bar.bh_text = bh_text;
    bar.room_right = key_column ? legend_box(spec, p).x0 - 2 : frame.width - 2.0;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double di = static_cast<double>(i);
        bar.i = i;
        bar.yc = kit::clamp_i32(std::int64_t{frame.top} + kit::sat_i32(di * rh + rh / 2.0));
        const std::int32_t sx = kit::sat_i32((p.starts[i] - p.lo) / p.span * pw);
        const std::int32_t ex = kit::sat_i32((p.ends[i] - p.lo) / p.span * pw);
        bar.x = kit::clamp_i32(std::int64_t{frame.left} + sx);
        const std::int64_t w = std::int64_t{ex} - sx;
        bar.width = w >= 3 ? w : 2;
        bar.top = static_cast<double>(bar.yc) - bar.bh / 2.0;
        const std::string& category = p.categories[i];
        const auto found = category.empty() ? p.colours.end() : p.colours.find(category);
        bar.colour = found != p.colours.end() ? found->second : tarn::common::palette_color(spec.palette, i);
        const double from = static_cast<double>(bar.x) - (reach != nullptr ? reach(p, i, bar.bh).left : 0.0);
        if (from < static_cast<double>(frame.left) - 3) {
            // The name ends clear of its mark; the page shortens it where it
            // then reaches past the picture.
            tarn::common::row_label_ending(frame, p.labels[i], kit::sat_i32(std::floor(from) - 4), bar.yc);
            frame.fitted_names = ".tw-yt";
        } else {
            label_left(frame, p.labels, i, bar.yc);
        }
        mark(frame.page, p, bar);
    }
    legend(frame, p);
    return tarn::common::finalize(std::move(frame), spec.hover_slots);
}

}  // namespace tarn::gantt::common
