#include "services/plot/statistical/hexbin/bloom_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"

namespace tarn::hexbin::bloom {
namespace {

// Points (those with finite positions: the others are never anyone's
// neighbour nor inside any cut-off) bucketed into square cells of one size.
class BucketIndex {
public:
    BucketIndex(std::span<const common::Point> points, double cell) {
        double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
        double x1 = -x0, y1 = -x0;
        for (const common::Point& p : points) {
            if (!std::isfinite(p.first) || !std::isfinite(p.second)) continue;
            x0 = std::min(x0, p.first);
            x1 = std::max(x1, p.first);
            y0 = std::min(y0, p.second);
            y1 = std::max(y1, p.second);
        }
        if (!(x0 <= x1) || !(cell > 0) || !std::isfinite(cell)) return;
        // At most about four cells a point: a wider cell for sparse, far-spread points.
        const double budget = std::max(16.0, 4.0 * static_cast<double>(points.size()));
        while (((x1 - x0) / cell + 1) * ((y1 - y0) / cell + 1) > budget) cell *= 2;
        if (!std::isfinite(cell)) return;
        cell_ = cell;
        x0_ = x0;
        y0_ = y0;
        cols_ = static_cast<std::size_t>((x1 - x0) / cell) + 1;
        rows_ = static_cast<std::size_t>((y1 - y0) / cell) + 1;
        start_.assign(cols_ * rows_ + 1, 0);
        for (const common::Point& p : points) {
            if (std::isfinite(p.first) && std::isfinite(p.second)) ++start_[bucket(p) + 1];
        }
        for (std::size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
        members_.resize(start_.back());
        std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
        // Indices ascending inside each bucket.
        for (std::size_t j = 0; j < points.size(); ++j) {
            const common::Point& p = points[j];
            if (std::isfinite(p.first) && std::isfinite(p.second)) members_[fill[bucket(p)]++] = j;
        }
    }

    bool usable() const { return cell_ > 0; }
    double cell() const { return cell_; }

    // The cell column and row of a position, held inside the grid.
    std::ptrdiff_t col(double x) const { return clamp_index((x - x0_) / cell_, cols_); }
    std::ptrdiff_t row(double y) const { return clamp_index((y - y0_) / cell_, rows_); }
    std::size_t cols() const { return cols_; }
    std::size_t rows() const { return rows_; }

    std::span<const std::size_t> members(std::size_t col, std::size_t row) const {
        const std::size_t b = row * cols_ + col;
        return {members_.data() + start_[b], members_.data() + start_[b + 1]};
    }

private:
    static std::ptrdiff_t clamp_index(double v, std::size_t n) {
        if (!(v >= 0)) return v < 0 ? -1 : 0;
        if (v >= static_cast<double>(n)) return static_cast<std::ptrdiff_t>(n);
        return static_cast<std::ptrdiff_t>(v);
    }
    std::size_t bucket(const common::Point& p) const {
        const std::size_t c = std::min<std::size_t>(static_cast<std::size_t>((p.first - x0_) / cell_), cols_ - 1);
        const std::size_t r = std::min<std::size_t>(static_cast<std::size_t>((p.second - y0_) / cell_), rows_ - 1);
        return r * cols_ + c;
    }

    double cell_ = 0.0;
    double x0_ = 0.0;
    double y0_ = 0.0;
    std::size_t cols_ = 0;
    std::size_t rows_ = 0;
    std::vector<std::size_t> start_;
    std::vector<std::size_t> members_;
};

double squared(double dx, double dy) { return dx * dx + dy * dy; }

double nearest_plain(std::span<const common::Point> p, std::size_t i) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t j = 0; j < p.size(); ++j) {
        if (j == i) continue;
        const double d2 = squared(p[i].first - p[j].first, p[i].second - p[j].second);
        if (d2 < best) best = d2;
    }
    return best;
}

// Rings of cells around the point's own, until every cell not yet searched
// lies farther away than the nearest point found. The minimum of the same
// squared distances, found in any order, is the same number.
double nearest_indexed(std::span<const common::Point> p, std::size_t i, const BucketIndex& index) {
    double best = std::numeric_limits<double>::max();
    if (!std::isfinite(p[i].first) || !std::isfinite(p[i].second)) return best;
    const std::ptrdiff_t c = index.col(p[i].first);
    const std::ptrdiff_t r = index.row(p[i].second);
    const std::ptrdiff_t span = static_cast<std::ptrdiff_t>(std::max(index.cols(), index.rows()));
    for (std::ptrdiff_t k = 0; k <= span; ++k) {
        for (std::ptrdiff_t rr = r - k; rr <= r + k; ++rr) {
            if (rr < 0 || rr >= static_cast<std::ptrdiff_t>(index.rows())) continue;
            const bool edge_row = rr == r - k || rr == r + k;
            for (std::ptrdiff_t cc = c - k; cc <= c + k; cc += (edge_row || k == 0) ? 1 : 2 * k) {
                if (cc < 0 || cc >= static_cast<std::ptrdiff_t>(index.cols())) continue;
                for (std::size_t j : index.members(static_cast<std::size_t>(cc), static_cast<std::size_t>(rr))) {
                    if (j == i) continue;
                    const double d2 = squared(p[i].first - p[j].first, p[i].second - p[j].second);
                    if (d2 < best) best = d2;
                }
            }
        }
        // Every point outside the searched block lies at least k cells away;
        // the small margin keeps a tie in the rounding of that bound searched.
        const double reach = static_cast<double>(k) * index.cell();
        if (best < reach * reach * (1 - 1e-9)) break;
    }
    return best;
}

double kernel_plain(std::span<const common::Point> p, std::span<const double> w, double s, double x, double y) {
    const double cutoff = 5 * s;
    double sum = 0.0;
    for (std::size_t j = 0; j < p.size(); ++j) {
        const double d2 = squared(x - p[j].first, y - p[j].second);
        if (d2 <= cutoff) sum += (w.empty() ? 1.0 : w[j]) * std::exp(-d2 / s);
    }
    return sum;
}

}  // namespace

std::vector<double> nearest_distances(std::span<const common::Point> points, bool indexed) {
    const std::size_t n = points.size();
    std::vector<double> out(n);
    // Cells about the size of the mean spacing of points spread over their box.
    const BucketIndex index(points, indexed ? 1.0 : 0.0);
    core::worker_pool::for_each_chunk(n, 256, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            out[i] = std::sqrt(index.usable() ? nearest_indexed(points, i, index) : nearest_plain(points, i));
        }
    });
    return out;
}

std::vector<double> kernel_sums(std::span<const common::Point> points, std::span<const double> weights, double s,
                                std::span<const common::Point> queries, bool indexed) {
    std::vector<double> out(queries.size(), 0.0);
    const double cutoff = 5 * s;
    const double reach = std::sqrt(cutoff);
    // Without a finite reach (one point: an unbounded bandwidth) every point
    // counts everywhere: the plain loop.
    const BucketIndex index(points, indexed && std::isfinite(reach) && reach > 0 ? reach : 0.0);
    core::worker_pool::for_each_chunk(queries.size(), 64, [&](std::size_t, std::size_t begin, std::size_t end) {
        std::vector<std::size_t> near;
        for (std::size_t q = begin; q < end; ++q) {
            const double x = queries[q].first;
            const double y = queries[q].second;
            if (!index.usable() || !std::isfinite(x) || !std::isfinite(y)) {
                out[q] = kernel_plain(points, weights, s, x, y);
                continue;
            }
            // Every cell within reach, and one more on each side for the
            // rounding of the distances: a superset of the points the plain
            // loop adds, added here in the same index order.
            const std::ptrdiff_t c0 = std::max<std::ptrdiff_t>(index.col(x - reach) - 1, 0);
            const std::ptrdiff_t c1 =
                std::min<std::ptrdiff_t>(index.col(x + reach) + 1, static_cast<std::ptrdiff_t>(index.cols()) - 1);
            const std::ptrdiff_t r0 = std::max<std::ptrdiff_t>(index.row(y - reach) - 1, 0);
            const std::ptrdiff_t r1 =
                std::min<std::ptrdiff_t>(index.row(y + reach) + 1, static_cast<std::ptrdiff_t>(index.rows()) - 1);
            near.clear();
            for (std::ptrdiff_t r = r0; r <= r1; ++r) {
                for (std::ptrdiff_t c = c0; c <= c1; ++c) {
                    for (std::size_t j : index.members(static_cast<std::size_t>(c), static_cast<std::size_t>(r))) {
                        if (squared(x - points[j].first, y - points[j].second) <= cutoff) near.push_back(j);
                    }
                }
            }
            std::sort(near.begin(), near.end());
            double sum = 0.0;
            for (std::size_t j : near) {
                const double d2 = squared(x - points[j].first, y - points[j].second);
                sum += (weights.empty() ? 1.0 : weights[j]) * std::exp(-d2 / s);
            }
            out[q] = sum;
        }
    });
    return out;
}

}  // namespace tarn::hexbin::bloom
