// Ranks, equal-width bins and min-max scaling of one column read as numbers.
#include "services/data/dframe/transform/derive.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/dispatch.h"
#include "core/worker_pool.h"
#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Keeps the divisions in bin and normalize away from zero: a column of only 5s gives (5 - 5) /
// 1e-12 = 0. A true spread below it is not stretched to 1; one of 5e-13 normalizes to at most 0.5.
constexpr double MIN_WIDTH = 1e-12;

struct Range {
    double min;
    double width;
};

// The non-NaN minimum and the width max - min, held to at least 1e-12 (also
// for a constant, empty or all-NaN column).
Range value_range(std::span<const double> v) {
    const dispatch::ParStats s = dispatch::stats_par(v);
    const double width = s.max - s.min;
    // A negative or NaN difference fails the comparison and so takes the minimum as well, as when
    // both ends are the same infinity.
    return {s.min, width > MIN_WIDTH ? width : MIN_WIDTH};
}

// A number as an unsigned key in the same order, 0.0 and -0.0 one key.
std::uint64_t order_key(double x) {
    // Adding 0.0 turns -0.0 into 0.0 and changes no other number. NaN has no place in this order,
    // so callers drop it first.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x + 0.0);
    // Negatives have all bits flipped, so a larger magnitude gives a smaller key; the rest get the
    // top bit set and land above them. The leading hex digits show it: -2.0 gives 3FFF, -1.0 gives
    // 400F and 1.0 gives BFF0.
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

struct Keyed {
    std::uint64_t key;
    std::uint64_t row;
};

// Calls fn(chunk, lo, hi). The split depends on n alone, so two calls with the same n see the same
// chunks; rank_values relies on that.
template <class F>
void each_chunk(std::size_t n, F&& fn) {
    if (n == 0) return;
    core::worker_pool::for_each_chunk(n, piece_length(n), fn);
}

// By key: pieces sorted side by side, then merged pairwise, round by round.
void sort_keyed(std::vector<Keyed>& items) {
    const auto by_key = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    const std::size_t m = items.size();
    const std::size_t len = piece_length(m);
    each_chunk(m, [&](std::size_t, std::size_t lo, std::size_t hi) {
        std::sort(items.begin() + static_cast<std::ptrdiff_t>(lo), items.begin() + static_cast<std::ptrdiff_t>(hi),
                  by_key);
    });
    // A single piece is already in order, so the second buffer is not needed.
    if (len >= m) return;
    std::vector<Keyed> other(m);
    for (std::size_t width = len; width < m; width *= 2) {
        // Rounded up so that a leftover run is carried along. With m = 10 and width = 2 there are
        // 3 pairs, and the last, [8, 10), has an empty second half and is merely copied.
        const std::size_t pairs = (m + 2 * width - 1) / (2 * width);
        core::worker_pool::for_each_chunk(pairs, 1, [&](std::size_t, std::size_t p0, std::size_t p1) {
            for (std::size_t p = p0; p < p1; ++p) {
                const std::size_t lo = p * 2 * width;
                const std::size_t mid = std::min(lo + width, m);
                const std::size_t hi = std::min(lo + 2 * width, m);
                std::merge(
                    items.begin() + static_cast<std::ptrdiff_t>(lo), items.begin() + static_cast<std::ptrdiff_t>(mid),
                    items.begin() + static_cast<std::ptrdiff_t>(mid), items.begin() + static_cast<std::ptrdiff_t>(hi),
                    other.begin() + static_cast<std::ptrdiff_t>(lo), by_key);
            }
        });
        // The merged round becomes the input of the next one, and after the last round the result
        // is in `items`. Both buffers keep size m throughout.
        items.swap(other);
    }
}

}  // namespace

// Ranks start at 1 for the smallest number, and NaN rows take no part. Two passes over the same
// chunks collect the numbers: the first counts them, the second writes them to places known in
// advance.
std::vector<double> rank_values(std::span<const double> v) {
    const std::size_t n = v.size();
    std::vector<double> out(n, NaN);
    // The numbers as (order key, row) pairs, sorted by key on the pool; equal
    // values share one mean rank, so the order among them is never seen.
    std::vector<std::size_t> counts(core::worker_pool::chunk_count(n, piece_length(n)), 0);
    each_chunk(n, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t k = 0;
        for (std::size_t i = lo; i < hi; ++i) k += std::isnan(v[i]) ? 0 : 1;
        counts[c] = k;
    });
    // Running totals of the counts: {3, 0, 2} gives {0, 3, 3, 5}. Chunk c owns the places from
    // starts[c] up to starts[c + 1], so the chunks fill `keyed` without a lock, and the last total
    // is its size.
    std::vector<std::size_t> starts(counts.size() + 1, 0);
    for (std::size_t c = 0; c < counts.size(); ++c) starts[c + 1] = starts[c] + counts[c];
    std::vector<Keyed> keyed(starts.back());
    each_chunk(n, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t at = starts[c];
        for (std::size_t i = lo; i < hi; ++i) {
            if (!std::isnan(v[i])) keyed[at++] = {order_key(v[i]), i};
        }
    });
    sort_keyed(keyed);
    const std::size_t m = keyed.size();
    std::size_t s = 0;
    while (s < m) {
        std::size_t e = s + 1;
        while (e < m && keyed[e].key == keyed[s].key) ++e;
        // Positions s to e - 1 hold ranks s + 1 to e, whose mean is (s + e + 1) / 2. For 10, 20,
        // 20, 30 the tie has s = 1 and e = 3, so both rows get 2.5 and the 30 gets 4.
        const double r = (static_cast<double>(s) + static_cast<double>(e) + 1.0) / 2.0;
        for (std::size_t k = s; k < e; ++k) out[keyed[k].row] = r;
        s = e;
    }
    return out;
}

TarnDFrame rank(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    return push_derived(f, col, "rank", Series::f64(rank_values(f64_cells(f.get(col), scratch))));
}

TarnDFrame bin(const TarnDFrame& f, const std::string& col, std::uint64_t n_bins) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    // Zero bins count as one, which keeps the upper limit k - 1 from going below zero.
    const double k = n_bins == 0 ? 1.0 : static_cast<double>(n_bins);
    const Range r = value_range(v);
    std::vector<double> out(v.size());
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            if (std::isnan(v[i])) {
                out[i] = NaN;
                continue;
            }
            const double b = std::floor(k * ((v[i] - r.min) / r.width));
            // The maximum lands on k itself and is moved into the last bin. With 4 bins over 0 to
            // 10, 2.5 gives 1, while 10 gives 4 and becomes 3.
            out[i] = b < 0.0 ? 0.0 : (b > k - 1.0 ? k - 1.0 : b);
        }
    });
    return push_derived(f, col, "bin", Series::f64(std::move(out)));
}

TarnDFrame normalize(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    const Range r = value_range(v);
    std::vector<double> out(v.size());
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        // NaN needs no test, as it passes through the arithmetic. A column of 2, 4, 6 gives 0,
        // 0.5, 1.
        for (std::size_t i = lo; i < hi; ++i) out[i] = (v[i] - r.min) / r.width;
    });
    return push_derived(f, col, "norm", Series::f64(std::move(out)));
}

}  // namespace tarn::dframe
