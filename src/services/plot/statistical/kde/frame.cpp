#include "services/plot/statistical/kde/frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/common/padded_range.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/kde/common.h"

namespace tarn::kde {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;
constexpr std::int32_t TITLE_Y = 26;
constexpr std::int32_t Y_TITLE_X = 14;
constexpr std::int32_t LEGEND_FROM_RIGHT = 128;
// The x labels' letters (digits and a point, 9 pixels) and the least gap
// between two of them.
constexpr double X_LABEL_SIZE = 9;
constexpr double X_LABEL_EM = 0.58;
constexpr double X_LABEL_GAP = 6;
// The y labels' height (9 pixels) and the least gap between two of them.
constexpr double Y_LABEL_SIZE = 9;
constexpr double Y_LABEL_GAP = 3;
// A reservation is a guess made before drawing; beyond this the page grows as
// it is written.
constexpr std::size_t LARGEST_RESERVE = std::size_t{1} << 26;

std::int32_t sum32(std::int64_t a, std::int64_t b) { return kit::clamp_i32(a + b); }

// Of the seven x levels over a plot `pw` wide, every label is written where
// each has room for the widest and a gap; on a narrower plot every second,
// third or only the two ends, so that no label runs into the next.
template <class Text>
int label_stride(std::int32_t pw, Text text) {
    double widest = 0;
    std::string label;
    for (int k = 0; k <= 6; ++k) {
        label.clear();
        text(label, k);
        widest = std::max(widest, static_cast<double>(label.size()) * X_LABEL_EM * X_LABEL_SIZE);
    }
    for (const int every : {1, 2, 3}) {
        if (static_cast<double>(pw) * every / 6.0 >= widest + X_LABEL_GAP) return every;
    }
    return 6;
}

// Of the six y levels over a plot `ph` tall (a marginal panel's is short),
// every label is written where each has room for its height and a gap; on a
// shorter plot every second or third, else only the two ends, so that no
// label runs into the next. The grid lines stay at every level.
int y_label_stride(std::int32_t ph) {
    for (const int every : {1, 2, 3}) {
        if (static_cast<double>(ph) * every / 5.0 >= Y_LABEL_SIZE + Y_LABEL_GAP) return every;
    }
    return 5;
}

}  // namespace

std::optional<Curves> estimate(const KdeSpec& spec, std::size_t grid_floor) {
    Curves c;
    c.series = common::ordered_series(spec);
    if (c.series.empty()) return std::nullopt;
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -smallest;
    bool found = false;
    for (const Series& s : c.series) {
        for (double v : s.values) {
            if (!std::isfinite(v)) continue;
            found = true;
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
    }
    if (!found) return std::nullopt;
    const tarn::common::PaddedRange range = tarn::common::padded_range(smallest, largest, 1e-12, 0.12);
    c.lo = range.lo;
    c.span = range.span;
    const std::size_t g = std::max(spec.grid_points, grid_floor);
    c.xs.resize(g);
    for (std::size_t k = 0; k < g; ++k) {
        c.xs[k] = (static_cast<double>(k) * c.span) / static_cast<double>(g - 1) + c.lo;
    }
    c.curves.reserve(c.series.size());
    for (const Series& s : c.series) c.curves.push_back(common::build_curve(s.values, c.xs, spec.bandwidth));
    return c;
}

double DensityFrame::px(double x) const {
    return (x - lo) / span * static_cast<double>(frame.plot_width) + static_cast<double>(frame.left);
}

double DensityFrame::py(double y) const { return baseline() - y / ymax * static_cast<double>(frame.plot_height); }

double DensityFrame::baseline() const {
    return static_cast<double>(frame.top) + static_cast<double>(frame.plot_height);
}

DensityFrame open_frame(const KdeSpec& spec, const Curves& curves, double ymax, std::string_view y_title,
                        const FrameStyle& style) {
    const std::int32_t w = spec.width;
    const std::int32_t h = spec.height;
    const std::int32_t pw = sum32(w, curves.series.size() == 1 ? -76 : -196);
    const std::int32_t ph = sum32(h, -static_cast<std::int64_t>(style.bottom_margin));
    DensityFrame f{tarn::common::Frame::begin(spec.title, w, h, LEFT, TOP, pw, ph, style.reserve), curves.lo,
                   curves.span, ymax, style.order};
    std::string& page = f.page();
    const std::int32_t middle = sum32(LEFT, pw / 2);
    tarn::common::svg_open(page, w, h);
    tarn::common::svg_title(page, spec.title, tarn::common::title_centre(spec.title, middle, w), TITLE_Y);
    const int every = y_label_stride(ph);
    // Every `every`-th level is labelled: the labels are told apart at that step.
    const kit::TickForm y_form = kit::tick_form(0.0, ymax, ymax * every / 5.0, kit::TickBase::WholeFrom1000);
    for (int k = 0; k <= 5; ++k) {
        const double t = static_cast<double>(k) / 5.0;
        const std::int32_t y = sum32(TOP, kit::sat_i32(static_cast<double>(ph) * (1.0 - t)));
        if (k >= 1) tarn::common::svg_hgrid_vis(page, LEFT, sum32(LEFT, pw), y, spec.gridlines);
        const double value = style.order == LevelOrder::ScaleFirst ? ymax * static_cast<double>(k) / 5.0 : t * ymax;
        if (k % every == 0) tarn::common::svg_tick_y(page, LEFT - 4, sum32(y, 4), value, y_form);
    }
    tarn::common::svg_axis_lines(page, LEFT, TOP, pw, ph);
    tarn::common::svg_x_label(page, spec.x_label, middle, sum32(h, -4));
    tarn::common::svg_y_label(page, y_title, Y_TITLE_X, TOP, ph);
    return f;
}

std::string close_frame(DensityFrame&& f, const KdeSpec& spec, std::span<const Series> series) {
    std::string& page = f.page();
    const std::int32_t pw = f.frame.plot_width;
    const std::int32_t bottom = sum32(TOP, f.frame.plot_height);
    const bool scale_first = f.order == LevelOrder::ScaleFirst;
    auto level = [&](int k) {
        const double t = static_cast<double>(k) / 6.0;
        return scale_first ? f.lo + f.span * static_cast<double>(k) / 6.0 : f.lo + t * f.span;
    };
    const kit::TickForm x_form = tarn::common::x_tick_form(level(0), level(6), 6);
    const int every = label_stride(pw, [&](std::string& out, int k) { kit::put_tick(out, level(k), x_form); });
    for (int k = 0; k <= 6; ++k) {
        const double t = static_cast<double>(k) / 6.0;
        const double offset =
            scale_first ? static_cast<double>(pw) * static_cast<double>(k) / 6.0 : static_cast<double>(pw) * t;
        const std::int32_t x = sum32(LEFT, kit::sat_i32(offset));
        // The x levels carry no visible grid line whatever the request says.
        if (k >= 1) tarn::common::svg_vgrid_vis(page, x, TOP, bottom, false);
        if (k % every == 0) tarn::common::svg_tick_x(page, x, sum32(bottom, 14), level(k), x_form);
    }
    if (series.size() >= 2) {
        std::vector<std::string> names;
        names.reserve(series.size());
        for (const Series& s : series) names.push_back(s.name);
        f.frame.legend(names, spec.palette, sum32(spec.width, -LEGEND_FROM_RIGHT));
    }
    return std::move(f.frame).html(hover::slots_to_json(spec.hover));
}

double curves_top(std::span<const std::vector<double>> curves) {
    double top = 0.0;
    for (const std::vector<double>& c : curves)
        for (double v : c)
            if (v > top) top = v;
    return tarn::common::density_divisor(top);
}

double curve_area(std::span<const double> curve, std::span<const double> xs) {
    double area = 0.0;
    const std::size_t n = std::min(curve.size(), xs.size());
    for (std::size_t i = 1; i < n; ++i) area += (curve[i - 1] + curve[i]) * 0.5 * (xs[i] - xs[i - 1]);
    return tarn::common::density_divisor(area);
}

void put_points(std::string& page, const DensityFrame& f, std::span<const double> xs, std::span<const double> curve) {
    const std::size_t n = std::min(xs.size(), curve.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) page += ' ';
        kit::put_f2(page, f.px(xs[k]));
        page += ',';
        kit::put_f2(page, f.py(curve[k]));
    }
}

void open_series_group(std::string& page, std::size_t i) {
    page += "<g data-series=\"";
    kit::put_uint(page, i);
    page += "\" data-idx=\"";
    kit::put_uint(page, i);
    page += "\">";
}

std::size_t reserve_for(std::size_t per_point, std::size_t points, std::size_t series, std::size_t fixed) {
    const std::uint64_t marks = kit::sat_mul_u64(kit::sat_mul_u64(per_point, points), series);
    return static_cast<std::size_t>(std::min<std::uint64_t>(kit::sat_add_u64(marks, fixed), LARGEST_RESERVE));
}

}  // namespace tarn::kde
