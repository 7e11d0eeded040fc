#include "core/average_linkage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "core/worker_pool.h"
#include "kit/memory_guard.h"
#include "kit/numfmt.h"

namespace tarn::core {
namespace {

constexpr double NONE = std::numeric_limits<double>::infinity();
constexpr std::size_t NO_CLUSTER = static_cast<std::size_t>(-1);

// Pairs from this many rows on are measured on the worker pool; each distance
// is still summed alone, in position order, so the table is the same.
constexpr std::size_t PARALLEL_DISTANCES_FROM = 64;
// A cluster of at most this many members has its distances to every row
// gathered into one small block before its linkages are summed: reading its
// members' rows along is far cheaper than picking a few distances out of
// every row of the table.
constexpr std::size_t GATHER_UP_TO = 64;
// A merge whose new linkages add up to this many distances is summed on the
// worker pool (each linkage still by one thread, in member order).
constexpr std::size_t PARALLEL_SUMS_FROM = std::size_t{1} << 15;

// The distances of every pair of rows, both ways round (row x is read along
// for the members of one cluster), and the linkages that involve a merged
// cluster: each merged cluster keeps, by slot, its linkage with every cluster
// older than it that was active when it formed (a leaf holds the slot of its
// row; a merged cluster takes the slot of its smaller-id half). The linkage
// of two leaves is their distance.
class LinkageTable {
public:
    LinkageTable(std::size_t n) : n_(n) {
        kit::require_memory(kit::sat_mul_u64(n, n), sizeof(double));
        distances_.resize(n * n);
        merged_.resize(n - 1);
    }

    const double* row(std::size_t i) const { return &distances_[i * n_]; }
    void set_distance(std::size_t i, std::size_t j, double d) { distances_[i * n_ + j] = distances_[j * n_ + i] = d; }

    // Room for the linkages of merged cluster `id` (n + m for merge m).
    std::vector<double>& open(std::size_t id) {
        std::vector<double>& v = merged_[id - n_];
        v.resize(n_);
        return v;
    }
    // A merged cluster that joined a larger one: its linkages are not read again.
    void close(std::size_t id) {
        if (id >= n_) std::vector<double>().swap(merged_[id - n_]);
    }

    // The linkage of an active cluster and a younger one, by their slots.
    double linkage(std::size_t older_slot, std::size_t younger, std::size_t younger_slot) const {
        return younger < n_ ? distances_[older_slot * n_ + younger_slot] : merged_[younger - n_][older_slot];
    }

private:
    std::size_t n_;
    std::vector<double> distances_;
    std::vector<std::vector<double>> merged_;
};

void measure(std::span<const std::vector<double>> rows, LinkageTable& table) {
    const std::size_t n = rows.size();
    auto fill_row = [&](std::size_t i) {
        for (std::size_t j = i + 1; j < n; ++j) table.set_distance(i, j, common_distance(rows[i], rows[j]));
    };
    if (n >= PARALLEL_DISTANCES_FROM) {
        // Row i holds n - i - 1 pairs: small chunks keep the threads evenly loaded.
        worker_pool::for_each_chunk(n, 8, [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) fill_row(i);
        });
    } else {
        for (std::size_t i = 0; i < n; ++i) fill_row(i);
    }
}

struct Clusters {
    std::vector<std::vector<std::size_t>> members;  // by cluster id; emptied once merged
    std::vector<std::size_t> slot;                  // by cluster id
    std::vector<std::size_t> nearest;               // by cluster id: the younger active cluster of least linkage
    std::vector<double> nearest_linkage;            // its linkage, NONE when no younger one is below infinity
    std::vector<std::size_t> active;                // ids in increasing order
};

// The sum of the distances between the members of `older` (outer loop) and
// `younger` (inner loop), over their product: the linkage as a rescan computes it.
double average_of(const LinkageTable& table, const std::vector<std::size_t>& older,
                  const std::vector<std::size_t>& younger) {
    double sum = 0;
    for (std::size_t x : older) {
        const double* row = table.row(x);
        for (std::size_t y : younger) sum += row[y];
    }
    return sum / static_cast<double>(older.size() * younger.size());
}

// The same sum with the distances to the younger cluster's members gathered
// beforehand: `columns` holds, for every row x, its distances to those members
// in member order, side by side.
double average_of_gathered(const std::vector<double>& columns, const std::vector<std::size_t>& older,
                           std::size_t younger_size) {
    double sum = 0;
    for (std::size_t x : older) {
        const double* at = &columns[x * younger_size];
        for (std::size_t j = 0; j < younger_size; ++j) sum += at[j];
    }
    return sum / static_cast<double>(older.size() * younger_size);
}

// The nearest younger active neighbour of the cluster at position p of the
// active list: the first of least linkage, scanning upwards.
void find_nearest(const LinkageTable& table, Clusters& c, std::size_t p) {
    const std::size_t id = c.active[p];
    std::size_t best = NO_CLUSTER;
    double best_linkage = NONE;
    for (std::size_t q = p + 1; q < c.active.size(); ++q) {
        const std::size_t other = c.active[q];
        const double v = table.linkage(c.slot[id], other, c.slot[other]);
        if (v < best_linkage) {
            best_linkage = v;
            best = c.active[q];
        }
    }
    c.nearest[id] = best;
    c.nearest_linkage[id] = best_linkage;
}

}  // namespace

double common_distance(std::span<const double> a, std::span<const double> b) {
    const std::size_t m = std::min(a.size(), b.size());
    double sum = 0;
    for (std::size_t k = 0; k < m; ++k) {
        const double d = a[k] - b[k];
        sum += d * d;
    }
    return std::sqrt(sum);
}

std::vector<LinkageMerge> average_linkage(std::span<const std::vector<double>> rows) {
    const std::size_t n = rows.size();
    std::vector<LinkageMerge> merges;
    if (n < 2) return merges;
    merges.reserve(n - 1);

    LinkageTable table(n);
    measure(rows, table);

    Clusters c;
    c.members.resize(2 * n - 1);
    c.slot.assign(2 * n - 1, 0);
    c.nearest.assign(2 * n - 1, NO_CLUSTER);
    c.nearest_linkage.assign(2 * n - 1, NONE);
    c.active.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        c.members[i] = {i};
        c.slot[i] = i;
        c.active.push_back(i);
    }
    worker_pool::for_each_chunk(n, n >= PARALLEL_DISTANCES_FROM ? 16 : n, [&](std::size_t, std::size_t lo,
                                                                                std::size_t hi) {
        for (std::size_t p = lo; p < hi; ++p) find_nearest(table, c, p);
    });

    std::vector<double> fresh;  // linkage of each active cluster with the newest, by position
    std::vector<double> columns;
    std::vector<std::size_t> stale;
    for (std::size_t id = n; id < 2 * n - 1; ++id) {
        // The pair of least linkage: the first cluster whose nearest neighbour
        // is strictly closer than every earlier one's.
        std::size_t a = c.active[0];
        std::size_t b = c.active[1];
        double best = NONE;
        for (std::size_t x : c.active) {
            if (c.nearest_linkage[x] < best) {
                best = c.nearest_linkage[x];
                a = x;
                b = c.nearest[x];
            }
        }
        merges.push_back({a, b, best});

        std::vector<std::size_t>& merged = c.members[id];
        merged.reserve(c.members[a].size() + c.members[b].size());
        merged = std::move(c.members[a]);
        merged.insert(merged.end(), c.members[b].begin(), c.members[b].end());
        std::vector<std::size_t>().swap(c.members[b]);
        c.slot[id] = c.slot[a];
        c.active.erase(std::find(c.active.begin(), c.active.end(), b));
        c.active.erase(std::find(c.active.begin(), c.active.end(), a));

        // Each remaining cluster is older than the new one: its linkage with it
        // is summed once, now.
        const std::size_t m = c.active.size();
        fresh.resize(m);
        const std::size_t k = merged.size();
        const bool gather = k <= GATHER_UP_TO;
        if (gather) {
            columns.resize(n * k);
            for (std::size_t j = 0; j < k; ++j) {
                const double* row = table.row(merged[j]);  // the table is symmetric: row y holds d(x, y) at x
                for (std::size_t x = 0; x < n; ++x) columns[x * k + j] = row[x];
            }
        }
        auto sum_range = [&](std::size_t lo, std::size_t hi) {
            for (std::size_t p = lo; p < hi; ++p) {
                const std::vector<std::size_t>& older = c.members[c.active[p]];
                fresh[p] = gather ? average_of_gathered(columns, older, k) : average_of(table, older, merged);
            }
        };
        if (kit::sat_mul_u64(n, merged.size()) >= PARALLEL_SUMS_FROM) {
            worker_pool::for_each_chunk(m, std::max<std::size_t>(1, m / 64), [&](std::size_t, std::size_t lo,
                                                                                   std::size_t hi) {
                sum_range(lo, hi);
            });
        } else {
            sum_range(0, m);
        }
        table.close(a);
        table.close(b);
        std::vector<double>& linkages = table.open(id);
        stale.clear();
        for (std::size_t p = 0; p < m; ++p) {
            const std::size_t x = c.active[p];
            linkages[c.slot[x]] = fresh[p];
            if (c.nearest[x] == a || c.nearest[x] == b) {
                stale.push_back(p);
            } else if (fresh[p] < c.nearest_linkage[x]) {
                c.nearest[x] = id;
                c.nearest_linkage[x] = fresh[p];
            }
        }
        c.active.push_back(id);
        for (std::size_t p : stale) find_nearest(table, c, p);
    }
    return merges;
}

}  // namespace tarn::core
