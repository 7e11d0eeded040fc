// DBSCAN over rows of any length: rows of two numbers go to the grid engine,
// all others are clustered by the textbook definition along a sweep order of
// their first values.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "services/plot/default/scatter/dbscan.h"
#include "services/plot/default/scatter/dbscan_parts.h"

namespace tarn::scatter {

Rows Rows::from_matrix(std::span<const double> values, std::size_t d) {
    Rows rows;
    rows.values.assign(values.begin(), values.end());
    const std::size_t n = d == 0 ? 0 : values.size() / d;
    rows.starts.resize(n + 1);
    for (std::size_t i = 0; i <= n; ++i) rows.starts[i] = i * d;
    return rows;
}

void Rows::add_row(std::span<const double> row) {
    if (starts.empty()) starts.push_back(0);
    values.insert(values.end(), row.begin(), row.end());
    starts.push_back(values.size());
}

namespace {

constexpr double NAN_KEY = std::numeric_limits<double>::quiet_NaN();

// The rows laid out in sweep order: ascending first value (NaN, and empty
// rows, after every number), equal first values by row index.
struct Sweep {
    std::vector<double> key;          // first value per position
    std::vector<std::uint32_t> row;   // row index per position
    std::vector<std::uint32_t> pos;   // position per row
    std::vector<double> values;       // row values in position order
    std::vector<std::size_t> starts;  // per position, and the end
    double eps = 0, eps2 = 0;

    std::size_t lo(double v) const {  // first position whose key is at least v - eps
        const double bound = v - eps;
        return static_cast<std::size_t>(
            std::partition_point(key.begin(), key.end(), [&](double k) { return k < bound; }) - key.begin());
    }
    std::size_t hi(double v) const {  // first position whose key is above v + eps
        const double bound = v + eps;
        return static_cast<std::size_t>(
            std::partition_point(key.begin(), key.end(), [&](double k) { return k <= bound; }) - key.begin());
    }
    // Squared distance over the shared leading values of positions p and q.
    double distance(std::size_t p, std::size_t q) const {
        const double* a = values.data() + starts[p];
        const double* b = values.data() + starts[q];
        const std::size_t len = std::min(starts[p + 1] - starts[p], starts[q + 1] - starts[q]);
        double sum = 0.0;
        for (std::size_t t = 0; t < len; ++t) {
            const double d = a[t] - b[t];
            sum += d * d;
        }
        return sum;
    }
    bool neighbours(std::size_t p, std::size_t q) const { return eps2 >= distance(p, q); }
};

Sweep make_sweep(const Rows& rows, double eps) {
    const std::size_t n = rows.size();
    Sweep s;
    s.eps = eps;
    s.eps2 = eps * eps;
    std::vector<double> first(n);
    for (std::size_t i = 0; i < n; ++i) first[i] = rows.length(i) == 0 ? NAN_KEY : rows.row(i)[0];
    // A stable order of the keys: equal first values keep the row order.
    const std::vector<std::size_t> order = core::worker_pool::sorted_order(first);
    s.key.resize(n);
    s.row.resize(n);
    s.pos.resize(n);
    s.starts.resize(n + 1);
    s.starts[0] = 0;
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t i = order[p];
        s.key[p] = first[i];
        s.row[p] = static_cast<std::uint32_t>(i);
        s.pos[i] = static_cast<std::uint32_t>(p);
        s.starts[p + 1] = s.starts[p] + rows.length(i);
    }
    s.values.resize(s.starts[n]);
    for (std::size_t p = 0; p < n; ++p)
        std::copy_n(rows.row(s.row[p]), rows.length(s.row[p]), s.values.begin() + static_cast<std::ptrdiff_t>(s.starts[p]));
    return s;
}

DbscanResult sweep_dbscan(const Rows& rows, std::uint32_t min_samples, double eps, std::size_t workers) {
    const std::size_t n = rows.size();
    const Sweep s = make_sweep(rows, eps);
    const std::size_t tasks = dbscan_parts::tasks_for(n, workers);

    // Phase 1: the core test, one sweep position per item.
    std::vector<std::uint8_t> core(n, 0);  // by position
    dbscan_parts::claim_each(n, tasks, [&](std::size_t p) {
        const double v = s.key[p];
        const std::size_t end = s.hi(v);
        std::uint32_t count = 0;
        for (std::size_t q = s.lo(v); q < end; ++q) {
            if (s.neighbours(p, q) && ++count >= min_samples) {
                core[p] = 1;
                return;
            }
        }
    });

    // Phase 2: every core row united with the later core rows of its window.
    dbscan_parts::UnionFind uf(n);
    dbscan_parts::claim_each(n, tasks, [&](std::size_t p) {
        if (!core[p]) return;
        const std::size_t end = s.hi(s.key[p]);
        for (std::size_t q = p + 1; q < end; ++q)
            if (core[q] && s.neighbours(p, q)) uf.unite(s.row[p], s.row[q]);
    });

    std::vector<std::int32_t> roots(n, -1);
    for (std::size_t i = 0; i < n; ++i)
        if (core[s.pos[i]]) roots[i] = static_cast<std::int32_t>(uf.find(static_cast<std::uint32_t>(i)));
    // Border rows join their nearest core row (the first in sweep order among
    // equally near ones).
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = s.pos[i];
        if (core[p]) continue;
        const double v = s.key[p];
        const std::size_t end = s.hi(v);
        double best = std::numeric_limits<double>::infinity();
        std::size_t best_q = n;
        for (std::size_t q = s.lo(v); q < end; ++q) {
            if (q == p || !core[q]) continue;
            const double d = s.distance(p, q);
            if (d <= s.eps2 && d < best) {
                best = d;
                best_q = q;
            }
        }
        if (best_q != n) roots[i] = static_cast<std::int32_t>(uf.find(s.row[best_q]));
    }
    return dbscan_parts::number_clusters(std::move(roots));
}


// The same neighbours found through a hash of cells instead of the sweep
// window alone, for rows of one length of three or more finite values: the
// cells (side a little above eps over the first three values) hold every row
// within eps of a row in the 27 cells around it, and each candidate still
// passes the window test of the sweep, so the neighbour sets, and with them
// the labels, are exactly the sweep's. Border rows break ties by sweep
// position as the sweep does.
DbscanResult cell_dbscan(const Rows& rows, std::uint32_t min_samples, double eps, std::size_t workers) {
    const std::size_t n = rows.size();
    const std::size_t d = rows.length(0);
    const std::size_t tasks = dbscan_parts::tasks_for(n, workers);
    const double eps2 = eps * eps;

    // Sweep positions, for the tie rule of border rows only.
    std::vector<double> first(n);
    for (std::size_t i = 0; i < n; ++i) first[i] = rows.row(i)[0];
    std::vector<std::uint32_t> sweep_pos(n);
    {
        const std::vector<std::size_t> order = core::worker_pool::sorted_order(first);
        for (std::size_t p = 0; p < n; ++p) sweep_pos[order[p]] = static_cast<std::uint32_t>(p);
    }

    double lowest[3];
    for (std::size_t t = 0; t < 3; ++t) {
        lowest[t] = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < n; ++i) lowest[t] = std::min(lowest[t], rows.row(i)[t]);
    }
    const double side = eps * 1.0001;
    using Key = std::array<std::int64_t, 3>;
    std::vector<std::pair<Key, std::uint32_t>> keyed(n);  // (cell, row)
    for (std::size_t i = 0; i < n; ++i) {
        Key k;
        for (std::size_t t = 0; t < 3; ++t) k[t] = kit::sat_i64(std::floor((rows.row(i)[t] - lowest[t]) / side));
        keyed[i] = {k, static_cast<std::uint32_t>(i)};
    }
    std::sort(keyed.begin(), keyed.end());

    // Everything below is indexed by the place q in cell order, so that the
    // rows of one cell are read together.
    std::vector<Key> cells;
    std::vector<std::uint32_t> cell_start;
    std::vector<std::uint32_t> cell_of(n), row_of(n);
    std::vector<double> vals(n * d);
    for (std::size_t q = 0; q < n; ++q) {
        if (cells.empty() || cells.back() != keyed[q].first) {
            cells.push_back(keyed[q].first);
            cell_start.push_back(static_cast<std::uint32_t>(q));
        }
        cell_of[q] = static_cast<std::uint32_t>(cells.size() - 1);
        row_of[q] = keyed[q].second;
        std::copy_n(rows.row(row_of[q]), d, vals.begin() + static_cast<std::ptrdiff_t>(q * d));
    }
    cell_start.push_back(static_cast<std::uint32_t>(n));
    std::vector<std::uint32_t> around_start(cells.size() + 1, 0);
    std::vector<std::uint32_t> around;  // the non-empty cells around each cell, itself included
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Key& k = cells[c];
        for (std::int64_t a = -1; a <= 1; ++a)
            for (std::int64_t b = -1; b <= 1; ++b)
                for (std::int64_t e = -1; e <= 1; ++e) {
                    Key m;
                    if (__builtin_add_overflow(k[0], a, &m[0]) || __builtin_add_overflow(k[1], b, &m[1]) ||
                        __builtin_add_overflow(k[2], e, &m[2]))
                        continue;
                    const auto it = std::lower_bound(cells.begin(), cells.end(), m);
                    if (it != cells.end() && *it == m) around.push_back(static_cast<std::uint32_t>(it - cells.begin()));
                }
        around_start[c + 1] = static_cast<std::uint32_t>(around.size());
    }

    const auto distance = [&](std::size_t p, std::size_t q) {
        const double* a = vals.data() + p * d;
        const double* b = vals.data() + q * d;
        if (d == 3) {  // the common case, unrolled
            const double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
            return (d0 * d0 + d1 * d1) + d2 * d2;
        }
        double sum = 0.0;
        for (std::size_t t = 0; t < d; ++t) {
            const double diff = a[t] - b[t];
            sum += diff * diff;
        }
        return sum;
    };
    // Candidates of q: the rows of the cells around it whose first value lies
    // in q's sweep window.
    const auto each_candidate = [&](std::size_t p, auto&& visit) {
        const double lo = vals[p * d] - eps, hi = vals[p * d] + eps;
        const std::uint32_t c = cell_of[p];
        for (std::uint32_t a = around_start[c]; a < around_start[c + 1]; ++a) {
            const std::uint32_t cell = around[a];
            for (std::uint32_t q = cell_start[cell]; q < cell_start[cell + 1]; ++q) {
                const double v = vals[q * d];
                if (v >= lo && v <= hi && visit(q)) return;
            }
        }
    };

    std::vector<std::uint8_t> core(n, 0);
    dbscan_parts::claim_each(n, tasks, [&](std::size_t p) {
        std::uint32_t count = 0;
        each_candidate(p, [&](std::uint32_t q) {
            if (eps2 >= distance(p, q) && ++count >= min_samples) {
                core[p] = 1;
                return true;
            }
            return false;
        });
    });
    dbscan_parts::UnionFind uf(n);
    dbscan_parts::claim_each(n, tasks, [&](std::size_t p) {
        if (!core[p]) return;
        // Each pair once: the later places of the own cell and the cells after it.
        const std::uint32_t c = cell_of[p];
        std::uint32_t root = uf.find(row_of[p]);
        const double lo = vals[p * d] - eps, hi = vals[p * d] + eps;
        for (std::uint32_t a = around_start[c]; a < around_start[c + 1]; ++a) {
            const std::uint32_t cell = around[a];
            if (cell < c) continue;
            for (std::uint32_t q = cell == c ? static_cast<std::uint32_t>(p + 1) : cell_start[cell];
                 q < cell_start[cell + 1]; ++q) {
                const double v = vals[q * d];
                if (!core[q] || !(v >= lo && v <= hi) || !(eps2 >= distance(p, q))) continue;
                // Most neighbours of a dense cluster are joined already.
                if (uf.find(row_of[q]) == root) continue;
                uf.unite(row_of[p], row_of[q]);
                root = uf.find(row_of[p]);
            }
        }
    });
    std::vector<std::int32_t> roots(n, -1);
    for (std::size_t q = 0; q < n; ++q)
        if (core[q]) roots[row_of[q]] = static_cast<std::int32_t>(uf.find(row_of[q]));
    std::vector<std::uint32_t> place(n);
    for (std::size_t q = 0; q < n; ++q) place[row_of[q]] = static_cast<std::uint32_t>(q);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = place[i];
        if (core[p]) continue;
        double best = std::numeric_limits<double>::infinity();
        std::size_t best_q = n;
        each_candidate(p, [&](std::uint32_t q) {
            if (q == p || !core[q]) return false;
            const double dist = distance(p, q);
            if (dist <= eps2 && (dist < best || (dist == best && best_q != n && sweep_pos[row_of[q]] < sweep_pos[row_of[best_q]]))) {
                best = dist;
                best_q = q;
            }
            return false;
        });
        if (best_q != n) roots[i] = static_cast<std::int32_t>(uf.find(row_of[best_q]));
    }
    return dbscan_parts::number_clusters(std::move(roots));
}

// Whether the cell hash applies: one length of three or more, every value
// finite, eps finite and above zero.
bool cells_apply(const Rows& rows, double eps) {
    if (!(eps > 0.0) || !std::isfinite(eps)) return false;
    const std::size_t d = rows.length(0);
    if (d < 3) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows.length(i) != d) return false;
    for (double v : rows.values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

DbscanResult dbscan_core_nd_on(const Rows& rows, std::uint64_t min_samples, double eps, std::size_t workers) {
    const std::size_t n = rows.size();
    if (n == 0) return {};
    const std::size_t width = rows.length(0);
    if (width == 0) {
        DbscanResult out;
        out.labels.assign(n, -1);
        return out;
    }
    if (width == 2) {
        // Rows shorter than the first read their missing values as 0.
        std::vector<double> x(n), y(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t len = rows.length(i);
            x[i] = len > 0 ? rows.row(i)[0] : 0.0;
            y[i] = len > 1 ? rows.row(i)[1] : 0.0;
        }
        return dbscan_core_on(x, y, min_samples, eps, workers);
    }
    if (cells_apply(rows, eps)) return cell_dbscan(rows, static_cast<std::uint32_t>(min_samples), eps, workers);
    return sweep_dbscan(rows, static_cast<std::uint32_t>(min_samples), eps, workers);
}

DbscanResult dbscan_rows_by_sweep(const Rows& rows, std::uint64_t min_samples, double eps, std::size_t workers) {
    return sweep_dbscan(rows, static_cast<std::uint32_t>(min_samples), eps, workers);
}

DbscanResult dbscan_core_nd(const Rows& rows, std::uint64_t min_samples, double eps) {
    return dbscan_core_nd_on(rows, min_samples, eps, core::worker_pool::worker_count());
}

}  // namespace tarn::scatter
