#include "services/plot/statistical/splom/cells.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"

namespace tarn::splom::cells {
namespace {

struct Moments {
    double sxy = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    double mx = 0.0;
    double my = 0.0;
};

Moments moments(std::span<const double> x, std::span<const double> y) {
    Moments m;
    const double n = static_cast<double>(x.size());
    for (double v : x) m.mx += v;
    for (double v : y) m.my += v;
    m.mx /= n;
    m.my /= n;
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double dx = x[k] - m.mx;
        const double dy = y[k] - m.my;
        m.sxy += dx * dy;
        m.sxx += dx * dx;
        m.syy += dy * dy;
    }
    return m;
}

}  // namespace

void dots(std::string& picture, const common::SplomLayout& layout, std::size_t i, std::size_t j, double radius,
          std::string_view tail) {
    std::string r;
    kit::put_f2(r, radius);
    const std::vector<double>& xs = layout.columns[j];
    const std::vector<double>& ys = layout.columns[i];
    for (std::size_t k = 0; k < layout.n_rows; ++k) {
        const auto [cx, cy] = common::cell_point_px(layout, i, j, xs[k], ys[k]);
        picture += "<circle cx=\"";
        kit::put_f2(picture, cx);
        picture += "\" cy=\"";
        kit::put_f2(picture, cy);
        picture += "\" r=\"";
        picture += r;
        picture += "\" ";
        picture += tail;
    }
}

double pearson(std::span<const double> x, std::span<const double> y) {
    if (x.size() < 2) return 0.0;
    const Moments m = moments(x, y);
    if (!(m.sxx > 0) || !(m.syy > 0)) return 0.0;
    return std::clamp(m.sxy / (std::sqrt(m.sxx) * std::sqrt(m.syy)), -1.0, 1.0);
}

std::optional<Line> least_squares(std::span<const double> x, std::span<const double> y) {
    if (x.size() < 2) return std::nullopt;
    const Moments m = moments(x, y);
    if (!(std::abs(m.sxx) >= 1e-12)) return std::nullopt;
    const double slope = m.sxy / m.sxx;
    return Line{slope, m.my - m.mx * slope};
}

}  // namespace tarn::splom::cells
