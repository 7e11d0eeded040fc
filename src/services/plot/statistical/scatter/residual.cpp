/*
 * Draws the residual plot of a fit: each point keeps its x and stands at its y minus the fitted
 * value. The curve comes first, since without one there is nothing to draw and the page is the
 * empty text. The largest residual then sets a value axis that reaches equally far above and below
 * zero, with a dashed line at zero. The tick values and the points use two scales that differ only
 * for tiny residuals.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"
#include "services/plot/statistical/scatter/fit.h"

namespace tarn::scatter::residual {
namespace {

// An exact match on three names; any other word, the default "linear" included, takes the straight
// line.
bool is_quadratic(std::string_view type) { return type == "poly2" || type == "quadratic" || type == "polynomial2"; }

// The fitted value at each x, or nothing when the fit is not defined.
std::optional<std::vector<double>> fitted_values(const ScatterSpec& s, std::size_t n) {
    // The spans carry no length check of their own, so n must not exceed the length of either
    // list.
    const std::span<const double> x(s.x.data(), n);
    const std::span<const double> y(s.y.data(), n);
    std::vector<double> fitted(n);
    if (is_quadratic(s.regression_type)) {
        const auto f = regression::fit_poly2(x, y);
        if (!f) return std::nullopt;
        for (std::size_t i = 0; i < n; ++i) fitted[i] = f->c2 * x[i] * x[i] + (f->c1 * x[i] + f->c0);
    } else {
        const auto f = regression::fit_linear(x, y);
        if (!f) return std::nullopt;
        for (std::size_t i = 0; i < n; ++i) fitted[i] = f->slope * x[i] + f->intercept;
    }
    return fitted;
}

}  // namespace

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n < 2) return {};
    const auto fitted = fitted_values(s, n);
    if (!fitted) return {};
    std::vector<double> res(n);
    Extent ex;
    double m = 0;
    // A NaN residual fails the comparison with m, so it does not widen the axis.
    for (std::size_t i = 0; i < n; ++i) {
        res[i] = s.y[i] - (*fitted)[i];
        ex.add(s.x[i]);
        const double a = std::fabs(res[i]);
        if (a > m) m = a;
    }
    Scale scale;
    pad_range(ex, 0.06, scale.x0, scale.xspan);
    // A largest residual of 10 gives a pad of 1.8 and an axis from -11.8 to 11.8. The floor of
    // 1e-9 keeps the span above zero when every residual is 0.
    const double ypad = std::max(m, 1e-9) * 0.18;
    scale.y0 = -m - ypad;
    scale.yspan = (m + ypad) - scale.y0;
    // The points divide by max(yspan, 1e-9); the tick values use the span itself.
    Scale point_scale = scale;
    // The two spans part only when the largest residual is below about 3.2e-10; a perfect fit has
    // a span of 3.6e-10, raised here to 1e-9.
    point_scale.yspan = std::max(scale.yspan, 1e-9);

    Plot p = open_plot(s, kit::wrap_sub(s.width, 76), scale, n * BYTES_PER_POINT + PAGE_BYTES, true);
    // The swap comes after open_plot has taken the tick scale and before the first position is
    // asked for.
    p.scale = point_scale;
    std::string& out = p.frame.page;
    const std::int32_t zero = p.py(0.0);
    out += "<line x1=\"";
    kit::put_int(out, PLOT_LEFT);
    out += "\" y1=\"";
    kit::put_int(out, zero);
    out += "\" x2=\"";
    kit::put_int(out, kit::wrap_add(PLOT_LEFT, p.frame.plot_width));
    out += "\" y2=\"";
    kit::put_int(out, zero);
    out += "\" stroke=\"#6b7280\" stroke-width=\"1.6\" stroke-dasharray=\"6,4\"/>";
    const auto colour = common::hex6(s.color_hex != 0 ? s.color_hex : DEFAULT_POINT_COLOUR);
    for (std::size_t i = 0; i < n; ++i) {
        open_point(out, i);
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-kv-Residual", res[i]);
        out += '>';
        common::draw_marker(out, s.symbol, p.px(s.x[i]), p.py(res[i]), s.point_size, s.stroke_width, 0.7,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "</g>";
    }
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::residual
