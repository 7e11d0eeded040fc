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

namespace tarn::gantt::common {
namespace {

constexpr std::int32_t LEFT = 132;
constexpr std::size_t LEGEND_LABEL_BYTES = 18;

double clamp_fraction(double v) {
    if (std::isnan(v)) return v;
    return std::min(1.0, std::max(0.0, v));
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
    const double width = hi - lo;
    p.lo = lo;
    p.span = width > 1.0 ? width : 1.0;  // also for a range that is not a number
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

tarn::common::Frame open_frame(const GanttSpec& spec, const Prepared& p) {
    return tarn::common::open_row_frame(
        tarn::common::row_frame_input(spec, LEFT, p.lo, p.lo + p.span, tarn::common::page_reserve(p.n, 220, 16048),
                                         kit::bars_layout(true, 1)));
}

void label_left(tarn::common::Frame& frame, const std::vector<std::string>& labels, std::size_t i, std::int32_t y) {
    tarn::common::row_label(frame, labels[i], y);
}

void legend(tarn::common::Frame& frame, const Prepared& p) {
    const tarn::common::LegendRoom room{frame.width - 132.0, static_cast<double>(frame.top), frame.width - 4.0,
                                        frame.height - 8.0, 20, LEGEND_LABEL_BYTES};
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

std::string render_rows(const GanttSpec& spec, MarkWriter mark) {
    const std::optional<Prepared> prepared = prepare(spec);
    if (!prepared) return {};
    const Prepared& p = *prepared;
    tarn::common::Frame frame = open_frame(spec, p);
    const double pw = frame.plot_width;
    const double rh = static_cast<double>(frame.plot_height) / static_cast<double>(p.n);
    tarn::common::fit_row_labels(frame, p.n, rh);
    BarGeometry bar;
    bar.bh = std::max(0.55 * rh, 6.0);
    const std::string bh_text = kit::fmt_f2(bar.bh);
    bar.bh_text = bh_text;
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
        label_left(frame, p.labels, i, bar.yc);
        mark(frame.page, p, bar);
    }
    legend(frame, p);
    return tarn::common::finalize(std::move(frame), spec.hover_slots);
}

}  // namespace tarn::gantt::common
