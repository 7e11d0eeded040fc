// The 2-D grid engine and its textbook fallback for grids too large to hold.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "services/plot/default/scatter/dbscan.h"
#include "services/plot/default/scatter/dbscan_parts.h"

namespace tarn::scatter {

namespace {

using dbscan_parts::UnionFind;

// Cells along either axis beyond which the grid gives way to the fallback.
constexpr double MAX_CELLS_PER_AXIS = 4096.0;
constexpr std::uint32_t NO_CORE = 0xFFFFFFFFu;

struct Points {
    std::vector<float> x, y;
};

// Textbook DBSCAN: neighbour lists in ascending index order, core points by
// the length of their list, unions in the order of the lists, border points
// joining the first core point of their list. Each list is built when needed
// from a hash of cells of side eps (pairs within eps sit in neighbouring
// cells), so memory stays linear however close the points lie.
class BruteForce {
public:
    BruteForce(const Points& p, float eps32) : p_(p), eps2_(eps32 * eps32) {
        const std::size_t n = p.x.size();
        const float min_x = *std::min_element(p.x.begin(), p.x.end());
        const float min_y = *std::min_element(p.y.begin(), p.y.end());
        // A cell a little wider than eps keeps pairs whose single-precision
        // distance rounds to within eps in neighbouring cells.
        const double side = static_cast<double>(eps32) * 1.0001;
        cells_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t cx = kit::sat_i64(std::floor((static_cast<double>(p.x[i]) - min_x) / side));
            const std::int64_t cy = kit::sat_i64(std::floor((static_cast<double>(p.y[i]) - min_y) / side));
            cells_[i] = {cx, cy, static_cast<std::uint32_t>(i)};
        }
        std::sort(cells_.begin(), cells_.end());
    }

    // Neighbours of point i in ascending index order, itself included.
    const std::vector<std::uint32_t>& neighbours(std::size_t i) {
        list_.clear();
        const auto [cx, cy, self] = cells_[position_of(i)];
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            if ((dx < 0 && cx == std::numeric_limits<std::int64_t>::min()) ||
                (dx > 0 && cx == std::numeric_limits<std::int64_t>::max()))
                continue;
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                if ((dy < 0 && cy == std::numeric_limits<std::int64_t>::min()) ||
                    (dy > 0 && cy == std::numeric_limits<std::int64_t>::max()))
                    continue;
                const Cell lo{cx + dx, cy + dy, 0};
                auto it = std::lower_bound(cells_.begin(), cells_.end(), lo);
                for (; it != cells_.end() && std::get<0>(*it) == cx + dx && std::get<1>(*it) == cy + dy; ++it) {
                    const std::uint32_t j = std::get<2>(*it);
                    const float ddx = p_.x[i] - p_.x[j];
                    const float ddy = p_.y[i] - p_.y[j];
                    if (eps2_ >= ddx * ddx + ddy * ddy) list_.push_back(j);
                }
            }
        }
        std::sort(list_.begin(), list_.end());
        return list_;
    }

private:
    using Cell = std::tuple<std::int64_t, std::int64_t, std::uint32_t>;

    std::size_t position_of(std::size_t i) {
        if (where_.empty()) {
            where_.resize(cells_.size());
            for (std::size_t q = 0; q < cells_.size(); ++q) where_[std::get<2>(cells_[q])] = q;
        }
        return where_[i];
    }

    const Points& p_;
    float eps2_;
    std::vector<Cell> cells_;
    std::vector<std::size_t> where_;
    std::vector<std::uint32_t> list_;
};

DbscanResult brute_force(const Points& p, std::uint32_t min_samples, float eps32) {
    const std::size_t n = p.x.size();
    BruteForce lists(p, eps32);
    std::vector<std::uint8_t> core(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        core[i] = static_cast<std::uint32_t>(std::min<std::size_t>(lists.neighbours(i).size(), 0xFFFFFFFFu)) >=
                  min_samples;
    std::vector<std::size_t> parent(n);
    for (std::size_t i = 0; i < n; ++i) parent[i] = i;
    for (std::size_t u = 0; u < n; ++u) {
        if (!core[u]) continue;
        for (std::uint32_t v : lists.neighbours(u)) {
            if (!core[v]) continue;
            const std::size_t ru = dbscan_brute_force::find(parent, u);
            const std::size_t rv = dbscan_brute_force::find(parent, v);
            if (ru != rv) parent[ru] = rv;
        }
    }
    std::vector<std::int32_t> roots(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        if (core[i]) {
            roots[i] = static_cast<std::int32_t>(dbscan_brute_force::find(parent, i));
            continue;
        }
        for (std::uint32_t v : lists.neighbours(i)) {
            if (core[v]) {
                roots[i] = static_cast<std::int32_t>(dbscan_brute_force::find(parent, v));
                break;
            }
        }
    }
    return dbscan_parts::number_clusters(std::move(roots));
}

struct Grid {
    std::int64_t gx = 0, gy = 0;
    float min_x = 0, min_y = 0, inv = 0, eps2 = 0;
    std::vector<std::uint32_t> cell_of;  // per point
    std::vector<std::uint32_t> start;    // per cell, and n at the end
    std::vector<std::uint32_t> cross;    // per cell
    std::vector<std::uint32_t> first_core;
    std::vector<float> sx, sy;           // cell-sorted coordinates
    std::vector<std::uint32_t> sid;      // cell-sorted input indices

    std::int64_t col(std::uint32_t cell) const { return cell % gx; }
    std::int64_t row(std::uint32_t cell) const { return cell / gx; }

    // Calls `visit(cell)` for the cells of the 5 x 5 block around `cell`, row by row.
    template <class Visit>
    bool block(std::uint32_t cell, Visit&& visit) const {
        const std::int64_t c = col(cell), r = row(cell);
        for (std::int64_t rr = std::max<std::int64_t>(r - 2, 0); rr <= std::min(r + 2, gy - 1); ++rr)
            for (std::int64_t cc = std::max<std::int64_t>(c - 2, 0); cc <= std::min(c + 2, gx - 1); ++cc)
                if (visit(static_cast<std::uint32_t>(rr * gx + cc))) return true;
        return false;
    }
};

}  // namespace

namespace dbscan_brute_force {

std::size_t find(std::vector<std::size_t>& parent, std::size_t i) {
    std::size_t root = i;
    while (parent[root] != root) root = parent[root];
    while (parent[i] != root) {
        const std::size_t next = parent[i];
        parent[i] = root;
        i = next;
    }
    return root;
}

}  // namespace dbscan_brute_force

DbscanResult dbscan_core_on(std::span<const double> x, std::span<const double> y, std::uint64_t min_samples_in,
                            double eps, std::size_t workers) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0 || !(eps > 0.0) || !std::isfinite(eps)) return {};
    const std::uint32_t min_samples = static_cast<std::uint32_t>(min_samples_in);

    Points p;
    p.x.resize(n);
    p.y.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        p.x[i] = static_cast<float>(x[i]);
        p.y[i] = static_cast<float>(y[i]);
        if (!std::isfinite(p.x[i]) || !std::isfinite(p.y[i])) return {};
    }
    const float eps32 = static_cast<float>(eps);

    Grid g;
    g.min_x = *std::min_element(p.x.begin(), p.x.end());
    g.min_y = *std::min_element(p.y.begin(), p.y.end());
    const float max_x = *std::max_element(p.x.begin(), p.x.end());
    const float max_y = *std::max_element(p.y.begin(), p.y.end());
    g.inv = 1.0f / (0.5f * eps32);
    g.eps2 = eps32 * eps32;
    const double gx = std::ceil(static_cast<double>(max_x - g.min_x) * static_cast<double>(g.inv)) + 1.0;
    const double gy = std::ceil(static_cast<double>(max_y - g.min_y) * static_cast<double>(g.inv)) + 1.0;
    // An eps so small that the cell size overflows makes the sizes infinite or
    // not a number: the fallback takes those too.
    if (!(gx <= MAX_CELLS_PER_AXIS) || !(gy <= MAX_CELLS_PER_AXIS)) return brute_force(p, min_samples, eps32);
    g.gx = static_cast<std::int64_t>(gx);
    g.gy = static_cast<std::int64_t>(gy);
    const std::size_t cells = static_cast<std::size_t>(g.gx * g.gy);

    // Cells and the counting sort (stable, so a cell keeps the input order).
    g.cell_of.resize(n);
    std::vector<std::uint32_t> count(cells, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t c = std::min<std::int64_t>(g.gx - 1, static_cast<std::int64_t>((p.x[i] - g.min_x) * g.inv));
        const std::int64_t r = std::min<std::int64_t>(g.gy - 1, static_cast<std::int64_t>((p.y[i] - g.min_y) * g.inv));
        g.cell_of[i] = static_cast<std::uint32_t>(r * g.gx + c);
        ++count[g.cell_of[i]];
    }
    g.start.assign(cells + 1, 0);
    for (std::size_t c = 0; c < cells; ++c) g.start[c + 1] = g.start[c] + count[c];
    g.sx.resize(n);
    g.sy.resize(n);
    g.sid.resize(n);
    {
        std::vector<std::uint32_t> fill(g.start.begin(), g.start.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t at = fill[g.cell_of[i]]++;
            g.sx[at] = p.x[i];
            g.sy[at] = p.y[i];
            g.sid[at] = static_cast<std::uint32_t>(i);
        }
    }
    // Cross counts: the cell and its four edge neighbours.
    g.cross.assign(cells, 0);
    for (std::size_t c = 0; c < cells; ++c) {
        if (count[c] == 0) continue;
        const std::int64_t cc = static_cast<std::int64_t>(c) % g.gx, rr = static_cast<std::int64_t>(c) / g.gx;
        std::uint64_t sum = count[c];
        if (cc > 0) sum += count[c - 1];
        if (cc + 1 < g.gx) sum += count[c + 1];
        if (rr > 0) sum += count[c - static_cast<std::size_t>(g.gx)];
        if (rr + 1 < g.gy) sum += count[c + static_cast<std::size_t>(g.gx)];
        g.cross[c] = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, 0xFFFFFFFFu));
    }

    // Phase 1: the core test, one point per item.
    std::vector<std::uint8_t> core(n, 0);  // by sorted position
    std::vector<std::uint32_t> pos_of(n);
    for (std::size_t q = 0; q < n; ++q) pos_of[g.sid[q]] = static_cast<std::uint32_t>(q);
    dbscan_parts::claim_each(n, dbscan_parts::tasks_for(n, workers), [&](std::size_t i) {
        const std::uint32_t cell = g.cell_of[i];
        if (g.cross[cell] >= min_samples) {
            core[pos_of[i]] = 1;
            return;
        }
        const float xi = p.x[i], yi = p.y[i];
        std::uint32_t found = 0;
        const bool is_core = g.block(cell, [&](std::uint32_t b) {
            for (std::uint32_t q = g.start[b]; q < g.start[b + 1]; ++q) {
                const float dx = xi - g.sx[q], dy = yi - g.sy[q];
                if (g.eps2 >= dx * dx + dy * dy && ++found >= min_samples) return true;
            }
            return false;
        });
        if (is_core) core[pos_of[i]] = 1;
    });

    // Every cell's first core point, and the core points of a cell joined to it.
    UnionFind uf(n);
    g.first_core.assign(cells, NO_CORE);
    for (std::size_t c = 0; c < cells; ++c) {
        for (std::uint32_t q = g.start[c]; q < g.start[c + 1]; ++q) {
            if (!core[q]) continue;
            if (g.first_core[c] == NO_CORE)
                g.first_core[c] = q;
            else
                uf.unite(g.sid[g.first_core[c]], g.sid[q]);
        }
    }

    // Phase 2: cells merged with the later cells of their block, one grid row per item.
    dbscan_parts::claim_each(static_cast<std::size_t>(g.gy), dbscan_parts::tasks_for(n, workers), [&](std::size_t r) {
        for (std::int64_t c = 0; c < g.gx; ++c) {
            const std::uint32_t a = static_cast<std::uint32_t>(static_cast<std::int64_t>(r) * g.gx + c);
            if (g.first_core[a] == NO_CORE) continue;
            g.block(a, [&](std::uint32_t b) {
                if (b <= a || g.first_core[b] == NO_CORE) return false;
                const std::int64_t dist = std::abs(g.col(b) - g.col(a)) + std::abs(g.row(b) - g.row(a));
                if (dist == 1) {
                    uf.unite(g.sid[g.first_core[a]], g.sid[g.first_core[b]]);
                    return false;
                }
                for (std::uint32_t qa = g.first_core[a]; qa < g.start[a + 1]; ++qa) {
                    if (!core[qa]) continue;
                    for (std::uint32_t qb = g.first_core[b]; qb < g.start[b + 1]; ++qb) {
                        if (!core[qb]) continue;
                        const float dx = g.sx[qa] - g.sx[qb], dy = g.sy[qa] - g.sy[qb];
                        if (g.eps2 >= dx * dx + dy * dy) {
                            uf.unite(g.sid[qa], g.sid[qb]);
                            return false;
                        }
                    }
                }
                return false;
            });
        }
    });

    // Root labels, then border points by their nearest core point.
    std::vector<std::int32_t> roots(n, -1);
    for (std::size_t i = 0; i < n; ++i)
        if (core[pos_of[i]]) roots[i] = static_cast<std::int32_t>(uf.find(static_cast<std::uint32_t>(i)));
    for (std::size_t i = 0; i < n; ++i) {
        if (core[pos_of[i]]) continue;
        const float xi = p.x[i], yi = p.y[i];
        float best = std::numeric_limits<float>::infinity();
        std::uint32_t best_q = NO_CORE;
        g.block(g.cell_of[i], [&](std::uint32_t b) {
            for (std::uint32_t q = g.start[b]; q < g.start[b + 1]; ++q) {
                if (!core[q]) continue;
                const float dx = xi - g.sx[q], dy = yi - g.sy[q];
                const float d = dx * dx + dy * dy;
                if (d <= g.eps2 && d < best) {
                    best = d;
                    best_q = q;
                }
            }
            return false;
        });
        if (best_q != NO_CORE) roots[i] = static_cast<std::int32_t>(uf.find(g.sid[best_q]));
    }
    return dbscan_parts::number_clusters(std::move(roots));
}

DbscanResult dbscan_core(std::span<const double> x, std::span<const double> y, std::uint64_t min_samples, double eps) {
    return dbscan_core_on(x, y, min_samples, eps, core::worker_pool::worker_count());
}

}  // namespace tarn::scatter
