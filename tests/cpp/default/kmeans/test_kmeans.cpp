// The k-means engine on worked examples: the generator, the seeding with its
// fallback, the kernels' tie rules, one run, the driver's strategies and the
// mini-batch variant.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "services/plot/default/kmeans/kmeans.h"

namespace {

namespace km = tarn::kmeans;
using Values = std::vector<double>;
using Labels = std::vector<std::int32_t>;

constexpr double INF = std::numeric_limits<double>::infinity();

std::uint64_t data_seed(const Values& x, std::size_t n, std::size_t d) {
    return (n + std::bit_cast<std::uint64_t>(x[0]) + std::bit_cast<std::uint64_t>(x[(n / 2) * d])) * 0xCAFEBABEULL;
}

TEST(KMeansGenerator, SplitMix64FromStateZero) {
    km::SplitMix64 gen{0};
    EXPECT_EQ(gen.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(gen.state, 0x9E3779B97F4A7C15ULL);
}

struct SeedCase {
    const char* what;
    Values data;
    std::size_t d;
    std::uint64_t k;
    Values centres;
};

TEST(KMeansSeeding, WorkedExamples) {
    // Seeds are the driver's data seeds; the rows were worked out step by step.
    const SeedCase cases[] = {
        {"two pairs on a line", {0, 1, 10, 11}, 1, 2, {10, 0}},
        {"the chart example", {0, 0, 0.1, 0.1, 5, 5, 5.1, 5}, 2, 2, {5.1, 5, 0, 0}},
        {"identical rows: rows 10, 17 mod n", {3, 3, 3}, 1, 3, {3, 3, 3}},
        {"k above n", {4, 9}, 1, 5, {9, 4}},
    };
    for (const SeedCase& c : cases) {
        const std::size_t n = c.data.size() / c.d;
        const Values got = km::kmeans_pp_flat(c.data, n, c.d, c.k, data_seed(c.data, n, c.d));
        EXPECT_EQ(got, c.centres) << c.what;
        EXPECT_EQ(km::kmeans_pp_flat_par(c.data, n, c.d, c.k, data_seed(c.data, n, c.d)), c.centres) << c.what;
    }
    // The fallback's rows, seen through distinct values that are all at distance 0... of
    // themselves: five equal rows but marked apart by a second column that never differs.
    const Values same = {2, 2, 2, 2, 2};
    EXPECT_EQ(km::kmeans_pp_flat(same, 5, 1, 4, data_seed(same, 5, 1)).size(), 4u);
    EXPECT_TRUE(km::kmeans_pp_flat(same, 5, 1, 0, 1).empty());
}

TEST(KMeansKernels, TieRules) {
    const Values centres = {0, 2, 4};  // three 1-D centres
    const double row[] = {1};
    const km::Nearest tie = km::nearest_two(row, centres.data(), 3, 1);
    EXPECT_EQ(tie.label, 0);
    EXPECT_EQ(tie.first, 1.0);
    EXPECT_EQ(tie.second, 1.0);
    const km::Nearest kept = km::nearest_two_from_curr(row, centres.data(), 3, 1.0, 1, 1);
    EXPECT_EQ(kept.label, 1);
    EXPECT_EQ(kept.first, 1.0);
    EXPECT_EQ(kept.second, 1.0);
    const km::Nearest none = km::nearest_two(row, centres.data(), 0, 1);
    EXPECT_EQ(none.label, 0);
    EXPECT_EQ(none.first, INF);

    EXPECT_EQ(km::half_nearest_centroid_dists(centres.data(), 1, 1), Values{INF});
    EXPECT_EQ(km::half_nearest_centroid_dists(centres.data(), 3, 1), (Values{1, 1, 1}));
    const Values same = {5, 5};
    EXPECT_EQ(km::half_nearest_centroid_dists(same.data(), 2, 1), (Values{0, 0}));
}

TEST(KMeansKernels, UpdateKeepsAnEmptyCentreBitForBit) {
    const Values data = {1, 3, 10};
    const Labels labels = {0, 0, 2};
    const Values old = {0, 0.1 + 0.2, 7};
    const Values expected = {2, 0.1 + 0.2, 10};
    EXPECT_EQ(km::update_centroids_seq(data.data(), 3, 1, 3, labels.data(), old), expected);
    EXPECT_EQ(km::update_centroids_par(data.data(), 3, 1, 3, labels.data(), old), expected);
}

TEST(KMeansKernels, MatrixProductAssignment) {
    // 5,000 rows (a short second block) against 7 centres: the labels of the
    // plain nearest-centre scan, a row on a centre adds 0.
    constexpr std::size_t N = 5'000, K = 7, D = 3;
    Values data(N * D), centres(K * D);
    for (std::size_t i = 0; i < N * D; ++i) data[i] = std::sin(static_cast<double>(i) * 0.37) * 10.0;
    for (std::size_t j = 0; j < K * D; ++j) centres[j] = data[j * 11];
    std::copy_n(data.begin(), D, centres.begin());  // row 0 is centre 0
    Values row_norms(N), centre_norms(K);
    for (std::size_t i = 0; i < N; ++i) row_norms[i] = km::squared_distance(&data[i * D], Values(D, 0.0).data(), D);
    for (std::size_t j = 0; j < K; ++j)
        centre_norms[j] = km::squared_distance(&centres[j * D], Values(D, 0.0).data(), D);
    Labels seq(N), par(N);
    const double inertia =
        km::blas_assign_seq(data.data(), N, D, K, centres.data(), row_norms.data(), centre_norms.data(), seq.data());
    km::blas_assign_par(data.data(), N, D, K, centres.data(), row_norms.data(), centre_norms.data(), par.data());
    EXPECT_EQ(seq, par);
    double expected = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        const km::Nearest r = km::nearest_two(&data[i * D], centres.data(), K, D);
        if (std::abs(r.first - r.second) > 1e-9) EXPECT_EQ(seq[i], r.label) << i;
        expected += r.first * r.first;
    }
    EXPECT_EQ(seq[0], 0);
    EXPECT_NEAR(inertia, expected, 1e-9 * expected);

    Labels one(N);
    km::blas_assign_seq(data.data(), N, D, 1, centres.data(), row_norms.data(), centre_norms.data(), one.data());
    EXPECT_EQ(one, Labels(N, 0));
}

struct DriverCase {
    const char* what;
    Values data;
    std::size_t d;
    std::uint64_t k, max_iter, n_init;
    Labels labels;
    Values centres;
    double inertia;
};

TEST(KMeansDriver, WorkedExamples) {
    const DriverCase cases[] = {
        {"two pairs", {0, 1, 10, 11}, 1, 2, 300, 1, {1, 1, 0, 0}, {10.5, 0.5}, 1.0},
        {"two pairs, ten runs", {0, 1, 10, 11}, 1, 2, 300, 10, {1, 1, 0, 0}, {10.5, 0.5}, 1.0},
        {"n_init 0 is one run", {0, 1, 10, 11}, 1, 2, 300, 0, {1, 1, 0, 0}, {10.5, 0.5}, 1.0},
        {"the chart example", {0, 0, 0.1, 0.1, 5, 5, 5.1, 5}, 2, 2, 300, 1, {1, 1, 0, 0}, {5.05, 5, 0.05, 0.05},
         0.015},
        {"max_iter 0: labels against the seeds", {0, 1, 10, 11}, 1, 2, 0, 1, {1, 1, 0, 0}, {10, 0}, 2.0},
        {"one centre: the mean", {0, 1, 10, 11}, 1, 1, 300, 1, {0, 0, 0, 0}, {5.5}, 101.0},
        {"k above n", {4, 9}, 1, 5, 300, 3, {1, 0}, {9, 4}, 0.0},
        {"identical rows", {3, 3, 3}, 1, 2, 300, 1, {0, 0, 0}, {3, 3}, 0.0},
        {"k 0", {1, 2}, 1, 0, 300, 1, {}, {}, 0.0},
        {"no columns", {}, 0, 2, 300, 1, {}, {}, 0.0},
    };
    for (const DriverCase& c : cases) {
        const std::size_t n = c.d == 0 ? 2 : c.data.size() / c.d;
        const km::KMeansResult r = km::kmeans_core_flat_ninit(c.data, n, c.d, c.k, c.max_iter, c.n_init, 1e-4);
        EXPECT_EQ(r.labels, c.labels) << c.what;
        ASSERT_EQ(r.centres.size(), c.centres.size()) << c.what;
        for (std::size_t i = 0; i < c.centres.size(); ++i) EXPECT_NEAR(r.centres[i], c.centres[i], 1e-12) << c.what;
        EXPECT_NEAR(r.inertia, c.inertia, 1e-12) << c.what;
    }
}

Values blobs(std::size_t n, std::size_t d, std::size_t groups) {
    Values v(n * d);
    std::uint64_t s = 12345;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t t = 0; t < d; ++t) {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            v[i * d + t] = static_cast<double>((i % groups) * 20 + t) + static_cast<double>(s >> 11) * 0x1p-53;
        }
    return v;
}

TEST(KMeansDriver, RepeatableOnEveryPath) {
    // A lone parallel run (40,000 rows), the runs of 49,999 rows and the trial
    // path of 50,000: equal calls give equal bits, and separated blobs are found.
    for (std::size_t n : {40'000u, 49'999u, 50'000u}) {
        const Values data = blobs(n, 2, 4);
        const std::uint64_t runs = n == 40'000 ? 1 : 3;
        const km::KMeansResult a = km::kmeans_core_flat_ninit(data, n, 2, 4, 100, runs, 1e-4);
        const km::KMeansResult b = km::kmeans_core_flat_ninit(data, n, 2, 4, 100, runs, 1e-4);
        EXPECT_EQ(a.labels, b.labels) << n;
        EXPECT_EQ(a.centres, b.centres) << n;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.inertia), std::bit_cast<std::uint64_t>(b.inertia)) << n;
        for (std::size_t i = 4; i < n; ++i) ASSERT_EQ(a.labels[i], a.labels[i % 4]) << n << " row " << i;
        EXPECT_NEAR(a.inertia, static_cast<double>(n) * 2.0 / 12.0, 0.05 * static_cast<double>(n));
    }
}

TEST(KMeansRefine, ManyCentresUseMatrixProducts) {
    // 9,999 centres on 10,000 rows, started on rows 0 .. 9,998: every row stays
    // with its own centre and the last row joins the nearest, centre 9,998.
    constexpr std::size_t N = 10'000, K = 9'999;
    Values data(N);
    for (std::size_t i = 0; i < N; ++i) data[i] = static_cast<double>(i);
    const km::KMeansResult r = km::kmeans_refine_flat(data, N, 1, K, Values(data.begin(), data.begin() + K), 1, 1e-4);
    ASSERT_EQ(r.centres.size(), K);
    for (std::size_t i = 0; i < K; ++i) ASSERT_EQ(r.labels[i], static_cast<std::int32_t>(i));
    EXPECT_EQ(r.labels[N - 1], static_cast<std::int32_t>(K - 1));
    EXPECT_EQ(r.centres[K - 1], 9'998.5);
    EXPECT_NEAR(r.inertia, 0.5, 1e-6);  // rows 9,998 and 9,999 are 0.5 from their centre
}

TEST(KMeansMiniBatch, SeedsTiesAndRates) {
    // 120,000 rows on two spots (the first half at 0, the second at 10), the
    // last row halfway: the sample of every second row sees both spots.
    constexpr std::size_t N = 120'000;
    Values data(2 * N, 0.0);
    for (std::size_t i = N / 2; i < N; ++i) data[2 * i] = 10.0;
    data[2 * (N - 1)] = 5.0;
    const km::KMeansResult none = km::minibatch_kmeans_core_flat(data, N, 2, 2, 0, 1000);
    ASSERT_EQ(none.centres.size(), 4u);
    EXPECT_EQ(none.centres[0] + none.centres[2], 10.0);  // the two spots
    EXPECT_EQ(none.inertia, 25.0);                       // only the halfway row is off its centre
    EXPECT_EQ(none.labels[N - 1], 0);                    // a tie goes to the lower centre
    EXPECT_NE(none.labels[0], none.labels[N - 2]);
    const km::KMeansResult moved = km::minibatch_kmeans_core_flat(data, N, 2, 2, 20, 1000);
    EXPECT_EQ(moved.labels, none.labels);
}

}  // namespace
