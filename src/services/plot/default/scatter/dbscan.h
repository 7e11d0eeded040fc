// DBSCAN, the density clustering of the DBSCAN charts and of
// `ml_dbscan_fit_predict`: every point gets a cluster number or the noise
// label -1.
//
// Two engines: `dbscan_core` clusters 2-D points in single precision on a grid
// of cells of side eps/2 (with two shortcuts that skip distance tests in dense
// areas, so its labels differ from the textbook ones there); `dbscan_core_nd`
// clusters rows of any length and hands rows of two numbers to the grid
// engine. Both run their two parallel phases (core test, then merge) on the
// process-wide worker pool, one item claimed at a time; the labels never
// depend on the scheduling (the smallest index becomes the root of a merged
// set, and clusters are numbered by their first member).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::scatter {

struct DbscanResult {
    std::vector<std::int32_t> labels;  // one per point in input order; -1 is noise
    std::size_t n_clusters = 0;        // clusters are numbered 0, 1, ... by their first member
};

// Rows of numbers held flat: row i is values[starts[i] .. starts[i + 1]).
// `starts` holds n + 1 offsets (or nothing for no rows).
struct Rows {
    std::vector<double> values;
    std::vector<std::size_t> starts;

    std::size_t size() const { return starts.empty() ? 0 : starts.size() - 1; }
    std::size_t length(std::size_t i) const { return starts[i + 1] - starts[i]; }
    const double* row(std::size_t i) const { return values.data() + starts[i]; }
    // Rows of `d` values each from a row-major matrix.
    static Rows from_matrix(std::span<const double> values, std::size_t d);
    void add_row(std::span<const double> row);
};

// Grid DBSCAN over the first min(len x, len y) points. Empty labels when there
// are no points, when eps is not finite and above zero, or when a coordinate
// is not finite in single precision. Grids of more than 4096 cells along an
// axis fall back to the textbook definition (border points join the first core
// neighbour in index order).
DbscanResult dbscan_core(std::span<const double> x, std::span<const double> y, std::uint64_t min_samples, double eps);

// DBSCAN over rows. No rows: empty labels. A first row of two numbers: the
// grid engine over the first two values of every row (a missing value reads
// 0). A first row of no numbers: every row is noise. Otherwise the textbook
// definition in double precision, border rows joining their nearest core row;
// rows compare on their shared leading values, an empty row is noise and
// nobody's neighbour, and a row whose compared values hold NaN is noise.
DbscanResult dbscan_core_nd(const Rows& rows, std::uint64_t min_samples, double eps);

// The same with the parallel phases spread over at most `workers` pool tasks
// (1: all on the calling thread), for tests of the scheduling.
DbscanResult dbscan_core_on(std::span<const double> x, std::span<const double> y, std::uint64_t min_samples,
                            double eps, std::size_t workers);
DbscanResult dbscan_core_nd_on(const Rows& rows, std::uint64_t min_samples, double eps, std::size_t workers);

// The rows path by its sweep window alone, without the cell hash that speeds
// up rows of one length: both must give the same labels.
DbscanResult dbscan_rows_by_sweep(const Rows& rows, std::uint64_t min_samples, double eps, std::size_t workers);

namespace dbscan_brute_force {
// Root of point i in a parent list, compressing the whole path on the way.
std::size_t find(std::vector<std::size_t>& parent, std::size_t i);
}  // namespace dbscan_brute_force

}  // namespace tarn::scatter
