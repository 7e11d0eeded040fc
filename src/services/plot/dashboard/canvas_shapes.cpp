#include "services/plot/dashboard/canvas_shapes.h"

#include <cmath>
#include <numbers>

#include "kit/numfmt.h"

namespace tarn::dashboard {

Pt polar(double cx, double cy, double r, double deg) {
    const double phi = (deg - 90.0) * std::numbers::pi / 180.0;
    return {cx + r * std::cos(phi), cy + r * std::sin(phi)};
}

namespace {

// |x| + |y|, a bound of the point's length.
double extent(const Pt& p) { return std::fabs(p.x) + std::fabs(p.y); }

// The clip of one cell, kept in two buffers that trade places, with what the
// quick rejection below needs: the largest distance of a vertex from the site
// and the largest extent of a vertex.
class Cell {
public:
    Cell(const Box& r, const Pt& site) : site_(site) {
        poly_ = {{r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}};
        measure();
    }

    bool empty() const { return poly_.empty(); }
    const Points& points() const { return poly_; }

    // Keeps the part at least as close to the cell's site as to `other`.
    void clip(const Pt& other) {
        const Pt& pi = site_;
        const double dx = other.x - pi.x, dy = other.y - pi.y;
        // A bisector farther from the site than every vertex cannot cut the
        // cell: the clip would keep every vertex unchanged. The margin covers
        // the rounding of the products below, so the shortcut never differs
        // from the clip.
        const double tol = 1e-13 * (max_extent_ + extent(pi) + extent(other));
        const double reach = radius_ + tol;
        if (dx * dx + dy * dy > 4.0 * reach * reach) return;
        const double c = dx * ((pi.x + other.x) / 2.0) + dy * ((pi.y + other.y) / 2.0);
        bool all_in = true;
        for (const Pt& v : poly_)
            if (!(dx * v.x + dy * v.y <= c)) {
                all_in = false;
                break;
            }
        if (all_in) return;
        next_.clear();
        next_.reserve(poly_.size() + 1);
        const std::size_t n = poly_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Pt& cur = poly_[k];
            const Pt& prev = poly_[k == 0 ? n - 1 : k - 1];
            const double s_cur = dx * cur.x + dy * cur.y;
            const double s_prev = dx * prev.x + dy * prev.y;
            const bool in_cur = s_cur <= c, in_prev = s_prev <= c;
            if (in_cur != in_prev && std::fabs(s_prev - s_cur) >= 1e-12) {
                const double t = (s_prev - c) / (s_prev - s_cur);
                next_.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
            }
            if (in_cur) next_.push_back(cur);
        }
        poly_.swap(next_);
        measure();
    }

private:
    void measure() {
        radius_ = 0.0;
        max_extent_ = 0.0;
        bool finite = true;
        for (const Pt& v : poly_) {
            const double ddx = v.x - site_.x, ddy = v.y - site_.y;
            radius_ = std::fmax(radius_, std::sqrt(ddx * ddx + ddy * ddy));
            max_extent_ = std::fmax(max_extent_, extent(v));
            finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
        }
        // Non-finite geometry never takes the shortcut.
        if (!finite || !std::isfinite(site_.x) || !std::isfinite(site_.y)) radius_ = INFINITY;
        radius_ *= 1.0 + 1e-12;
    }

    Pt site_;
    Points poly_, next_;
    double radius_ = 0.0;
    double max_extent_ = 0.0;
};

}  // namespace

Points voronoi_cell(const Points& sites, std::size_t i, const Box& rect) {
    Cell cell(rect, sites[i]);
    for (std::size_t j = 0; j < sites.size() && !cell.empty(); ++j)
        if (j != i) cell.clip(sites[j]);
    return cell.points();
}

std::vector<std::uint64_t> voronoi(Canvas& canvas, const Points& sites, const Box& rect,
                                   const std::vector<std::string>* fills, const CellStyle& style) {
    std::vector<std::uint64_t> indices;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        Points cell = voronoi_cell(sites, i, rect);
        if (cell.size() <= 2) continue;
        El::Polygon poly;
        poly.pts = std::move(cell);
        poly.fill = fills != nullptr && i < fills->size() ? (*fills)[i] : "none";
        poly.stroke = style.stroke;
        poly.sw = style.stroke_width;
        poly.opacity = style.opacity;
        poly.layer = style.layer;
        poly.tip_idx = -1;
        poly.name = style.name_prefix;
        kit::put_uint(poly.name, i);
        indices.push_back(canvas.append(std::move(poly)));
    }
    return indices;
}

}  // namespace tarn::dashboard
