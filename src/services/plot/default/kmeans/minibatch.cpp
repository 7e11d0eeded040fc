// Mini-batch k-means for the k-means chart's large inputs: k-means++ seeds
// from a sample, centres moved row by row over random windows, then every row
// labelled by its nearest centre.
#include <algorithm>
#include <bit>
#include <limits>

#include "services/plot/default/kmeans/kmeans.h"
#include "services/plot/default/kmeans/tree_sum.h"

namespace tarn::kmeans {

namespace {

constexpr std::size_t SAMPLE_ROWS = 50'000;

// The nearest centre, the lowest index on a tie, with its squared distance.
std::pair<std::size_t, double> nearest(const double* row, const std::vector<double>& centres, std::size_t g,
                                       std::size_t d) {
    // The strict test below gives a tie to the lower index. If no distance passes it, as when all
    // are NaN, the result is label 0 with an infinite distance.
    double best = std::numeric_limits<double>::infinity();
    std::size_t label = 0;
    for (std::size_t c = 0; c < g; ++c) {
        const double dist = squared_distance(row, centres.data() + c * d, d);
        if (dist < best) {
            best = dist;
            label = c;
        }
    }
    return {label, best};
}

}  // namespace

KMeansResult minibatch_kmeans_core_flat(std::span<const double> data, std::size_t n, std::size_t d, std::uint64_t k,
                                        std::uint64_t max_iter, std::uint64_t batch) {
    const std::size_t kk = static_cast<std::size_t>(std::min<std::uint64_t>(n, k));
    if (n == 0 || d == 0 || kk == 0) return {};
    const std::size_t b = static_cast<std::size_t>(std::min<std::uint64_t>(n, batch));
    const double* x = data.data();
    // Derived from the first value's bits and the row count, so the same data gives the same chart
    // on each run. Reading x[0] relies on the empty check above.
    const std::uint64_t seed = (std::bit_cast<std::uint64_t>(x[0]) + n) * 0xCAFE1234ULL;

    const std::size_t rows = std::min(n, SAMPLE_ROWS);
    // Rounded down so the sampled rows stay inside the data: 120,000 rows give a stride of 2, and
    // the last one read is 49,999 * 2 = 99,998.
    const std::size_t stride = std::max<std::size_t>(n / SAMPLE_ROWS, 1);
    std::vector<double> sample(rows * d);
    for (std::size_t i = 0; i < rows; ++i)
        std::copy_n(x + i * stride * d, d, sample.begin() + static_cast<std::ptrdiff_t>(i * d));
    // More clusters than sampled rows: the centres the seeding returns.
    std::vector<double> centres = kmeans_pp_flat(sample, rows, d, kk, seed);
    const std::size_t g = centres.size() / d;

    // Each seed counts as one row already seen, which makes a centre the running mean of its seed
    // and its rows. From 10, a row at 20 has rate 1/2 and gives 15; a row at 30 then has rate 1/3
    // and gives 20.
    std::vector<std::uint64_t> count(g, 1);
    SplitMix64 gen{seed};
    if (b > 0) {
        for (std::uint64_t it = 0; it < max_iter; ++it) {
            // b is at most n, so the modulus is at least 1 and the window ends within the data.
            // For n = 120,000 and b = 1,000 the last possible start is 119,000.
            const std::size_t start = static_cast<std::size_t>(gen.next() % (n - b + 1));
            for (std::size_t r = start; r < start + b; ++r) {
                const double* row = x + r * d;
                // The chosen centre moves before the next row is looked up, so the result depends
                // on row order and this loop cannot simply be split among workers.
                const std::size_t c = nearest(row, centres, g, d).first;
                const double rate = 1.0 / static_cast<double>(++count[c]);
                double* centre = centres.data() + c * d;
                for (std::size_t t = 0; t < d; ++t) centre[t] = centre[t] + (row[t] - centre[t]) * rate;
            }
        }
    }

    KMeansResult out;
    out.labels.resize(n);
    // Labels are written here because the centres kept moving during the loop. Tasks share the
    // centres read-only and write separate label slots; the centres are moved out only once the
    // sum is done.
    out.inertia = tree_sum(
        n, CHUNK_ROWS, 0.0,
        [&](std::size_t begin, std::size_t end, double& into) {
            for (std::size_t i = begin; i < end; ++i) {
                const auto [label, dist] = nearest(x + i * d, centres, g, d);
                out.labels[i] = static_cast<std::int32_t>(label);
                into += dist;
            }
        },
        [](double& left, double right) { left += right; });
    out.centres = std::move(centres);
    return out;
}

}  // namespace tarn::kmeans
