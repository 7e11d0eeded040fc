/*
 * Checks dense linear algebra routines on small inputs worked by hand and on seeded random
 * matrices compared with a plain triple loop, with another path through the same routine, or with
 * the input rebuilt from its factors. Matrices are flat vectors in row-major order, so entry (r,
 * c) sits at r * cols + c. Several kernels take a threshold as their last argument, and the tests
 * use it to choose the path: NEVER holds them to the plain loop, a small number lets them leave
 * it. Paths that add in the same order are compared bit for bit, the others within a tolerance.
 * The count from dense_runs() outlives a single call, so tests compare it before and after.
 */
#include <gtest/gtest.h>

#include <bit>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/worker_pool.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/solvers.h"

namespace linalg = tarn::ml::linalg;

namespace {

using Vec = std::vector<double>;
// As a threshold this is a size no input reaches. It is also the expected answer of
// parallel_threshold for one worker.
constexpr std::size_t NEVER = std::numeric_limits<std::size_t>::max();

// n is the number of cells, not the order, so callers pass rows * cols. The generator is built
// anew from the seed on each call, so one seed gives the same values again, and a shorter request
// gives a prefix of a longer one.
Vec random_matrix(std::size_t n, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    Vec out(n);
    for (double& v : out) v = d(gen);
    return out;
}

// Stricter than ==: 0.0 and -0.0 differ here, while NaNs with the same bits match. The sizes are
// compared first so that memcmp cannot run past the shorter vector.
bool same_bits(const Vec& a, const Vec& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The counts sit on both sides of each step: 2 stands alone, 3 and 4 share a threshold, as do 5
// and 8, and 9 starts the last level, which still holds at 64.
TEST(MlKernels, ParallelThresholdByWorkers) {
    const std::pair<std::size_t, std::size_t> cases[] = {{1, NEVER}, {2, 65536}, {3, 32768}, {4, 32768},
                                                         {5, 8192},  {8, 8192},  {9, 4096},  {64, 4096}};
    for (const auto& [workers, threshold] : cases) EXPECT_EQ(linalg::parallel_threshold(workers), threshold) << workers;
}

TEST(MlKernels, MatVecWorkedCases) {
    // Filled with 7 so that an entry left unwritten would show: with no columns each row is an
    // empty sum and must be stored as 0.
    Vec out(3, 7.0);
    linalg::mat_vec(Vec{}, 3, 0, Vec{1, 2}, out, NEVER);
    EXPECT_EQ(out, (Vec{0, 0, 0}));

    // Nine columns make one group of eight and one term left over, so a lost remainder would give
    // 8.
    Vec one(1);
    linalg::mat_vec(Vec(9, 1.0), 1, 9, Vec(9, 1.0), one, NEVER);
    EXPECT_EQ(one[0], 9.0);

    // A vector shorter than the row: only its first entries take part.
    Vec two(2);
    linalg::mat_vec(Vec{1, 2, 3, 4, 5, 6}, 2, 3, Vec{1, 1}, two, NEVER);
    EXPECT_EQ(two, (Vec{3, 9}));

    // Terms past the last group of eight go one by one into the first partial
    // sum: each 1 is lost against 1e16 (a separate sum of the rest would give 2).
    const Vec terms = {1e16, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    // Neighbouring doubles near 1e16 are 2 apart, so 1e16 + 1 is a tie that rounds back to 1e16,
    // and the second 1 is lost the same way.
    EXPECT_EQ(linalg::dot8(terms.data(), Vec(10, 1.0).data(), 10), 1e16);
}

TEST(MlKernels, MatVecSameBitsOnEveryPath) {
    const std::size_t rows = 5000, cols = 13;
    const Vec x = random_matrix(rows * cols, 1), v = random_matrix(cols, 2);
    Vec plain(rows), pooled(rows);
    linalg::mat_vec(x, rows, cols, v, plain, NEVER);
    // A threshold of 1 is far below these 65,000 cells. Each output entry is the sum of one row,
    // so sharing out the rows leaves the order of additions within an entry alone, and the bits
    // must match.
    linalg::mat_vec(x, rows, cols, v, pooled, 1);
    EXPECT_TRUE(same_bits(plain, pooled));
}

TEST(MlKernels, GramWorkedCasesAndPaths) {
    Vec g(4, 9.0);
    // The rows are (1, 2) and (3, 4), so the entries are 1 + 9 = 10, 2 + 12 = 14 and 4 + 16 = 20.
    // The 9s in g must be overwritten, not added to.
    linalg::mat_t_mat(Vec{1, 2, 3, 4}.data(), 2, 2, g.data(), NEVER);
    EXPECT_EQ(g, (Vec{10, 14, 14, 20}));
    // With no rows the data pointer may be null, and g must still be cleared of the previous
    // result.
    linalg::mat_t_mat(nullptr, 0, 2, g.data(), NEVER);
    EXPECT_EQ(g, (Vec{0, 0, 0, 0}));

    // Plain, pooled (blocks of 2,048 rows) and kernel paths agree within rounding.
    const std::size_t rows = 5000, cols = 6;
    const Vec x = random_matrix(rows * cols, 3);
    Vec plain(cols * cols), pooled(cols * cols);
    linalg::mat_t_mat(x.data(), rows, cols, plain.data(), NEVER);
    // 5,000 rows make blocks of 2,048, 2,048 and 904. Adding block sums rounds differently from
    // one running sum, hence a tolerance and not equal bits.
    linalg::mat_t_mat(x.data(), rows, cols, pooled.data(), 32);
    for (std::size_t i = 0; i < cols * cols; ++i) EXPECT_NEAR(plain[i], pooled[i], 1e-9);

    // 64 columns never go to the dense kernel; 65 do once the threshold allows.
    const Vec wide = random_matrix(100 * 65, 4);
    Vec g64(64 * 64), g65(65 * 65), g65_plain(65 * 65);
    const auto before = linalg::dense_runs();
    linalg::mat_t_mat(random_matrix(100 * 64, 5).data(), 100, 64, g64.data(), 1);
    EXPECT_EQ(linalg::dense_runs(), before);
    linalg::mat_t_mat(wide.data(), 100, 65, g65.data(), 1);
    EXPECT_EQ(linalg::dense_runs(), before + 1);
    linalg::mat_t_mat(wide.data(), 100, 65, g65_plain.data(), NEVER);
    for (std::size_t i = 0; i < g65.size(); ++i) EXPECT_NEAR(g65[i], g65_plain[i], 1e-10);
}

// XᵀX adds each entry's products row by row in row order, to the bit, for
// every width (tiles of eight, two and one column, odd and even rows of g).
TEST(MlKernels, GramEqualsTheRowByRowSumToTheBit) {
    for (std::size_t cols : {1u, 2u, 3u, 7u, 8u, 9u, 10u, 17u, 20u, 23u, 64u}) {
        for (std::size_t rows : {1u, 5u, 300u}) {
            const Vec x = random_matrix(rows * cols, static_cast<unsigned>(rows + cols));
            Vec want(cols * cols, 0.0);
            // Each entry takes its products with r rising, which is what fixes its bits; the
            // nesting of i and j does not matter. Only the upper triangle is summed, and the loop
            // below copies it across the diagonal.
            for (std::size_t r = 0; r < rows; ++r)
                for (std::size_t i = 0; i < cols; ++i)
                    for (std::size_t j = i; j < cols; ++j) want[i * cols + j] += x[r * cols + j] * x[r * cols + i];
            for (std::size_t i = 0; i < cols; ++i)
                for (std::size_t j = i + 1; j < cols; ++j) want[j * cols + i] = want[i * cols + j];
            Vec got(cols * cols);
            linalg::mat_t_mat(x.data(), rows, cols, got.data(), NEVER);
            for (std::size_t i = 0; i < cols * cols; ++i)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(want[i]))
                    << "cols " << cols << " rows " << rows << " entry " << i;
        }
    }
}

// The means and XᵀX read together have the bits of each read alone, on
// either side of every block size (1,024 rows: blocked XᵀX; 100,000 cells:
// blocked sums; blocks of 2,048 and 4,096 rows; over 64 columns: the kernel).
TEST(MlKernels, MeansWithGramHaveTheBitsOfEachAlone) {
    struct Shape {
        std::size_t rows, cols, threshold;
    };
    // The sizes straddle the limits: 14,286 x 7 is 100,002 cells, just past 100,000, and 10,241
    // rows are five blocks of 2,048 with one row over. The shapes without rows or without columns
    // cover empty input.
    for (const Shape s : {Shape{0, 3, 32768}, Shape{5, 0, 32768}, Shape{1023, 7, 32768}, Shape{14286, 7, 32768},
                          Shape{1563, 64, 32768}, Shape{2047, 64, 32768}, Shape{2048, 50, 32768},
                          Shape{4095, 25, 32768}, Shape{4096, 25, 32768}, Shape{4097, 25, 32768},
                          Shape{10241, 20, 32768}, Shape{9000, 13, 0}, Shape{9000, 13, NEVER},
                          Shape{3000, 65, 32768}}) {
        const Vec x = random_matrix(s.rows * s.cols, static_cast<unsigned>(s.rows * 7 + s.cols));
        Vec want_g(s.cols * s.cols), got_g(s.cols * s.cols);
        // The separate call gets the same threshold as the combined one, since different paths
        // agree only within rounding.
        linalg::mat_t_mat(x.data(), s.rows, s.cols, want_g.data(), s.threshold);
        const Vec want_m = linalg::col_means(x.data(), s.rows, s.cols);
        const Vec got_m = linalg::col_means_and_gram(x.data(), s.rows, s.cols, got_g.data(), s.threshold);
        EXPECT_TRUE(same_bits(got_g, want_g)) << s.rows << " x " << s.cols;
        EXPECT_EQ(got_m.size(), want_m.size());
        // Compared as bits because the shape with no rows has NaN means, and NaN never equals
        // itself under ==.
        for (std::size_t j = 0; j < want_m.size(); ++j)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got_m[j]), std::bit_cast<std::uint64_t>(want_m[j]))
                << s.rows << " x " << s.cols << " column " << j;
    }
}

TEST(MlKernels, ProductsAgainstTheirDefinition) {
    // 2×3 by 3×2 uses the plain loop; 16×16 by 16×16 (4,096 multiply-adds) the kernel.
    Vec c(4);
    auto before = linalg::dense_runs();
    // The first entry is 1*7 + 2*9 + 3*11 = 58. The whole product takes only 12 multiply-adds, so
    // the kernel count must stay put.
    linalg::mat_mul(Vec{1, 2, 3, 4, 5, 6}.data(), 2, 3, Vec{7, 8, 9, 10, 11, 12}.data(), 2, c.data());
    EXPECT_EQ(c, (Vec{58, 64, 139, 154}));
    EXPECT_EQ(linalg::dense_runs(), before);
    const Vec a = random_matrix(256, 6), b = random_matrix(256, 7);
    Vec big(256), t(256);
    linalg::mat_mul(a.data(), 16, 16, b.data(), 16, big.data());
    EXPECT_EQ(linalg::dense_runs(), before + 1);
    for (std::size_t i = 0; i < 16; ++i)
        for (std::size_t j = 0; j < 16; ++j) {
            double s = 0;
            for (std::size_t k = 0; k < 16; ++k) s += a[i * 16 + k] * b[k * 16 + j];
            EXPECT_NEAR(big[i * 16 + j], s, 1e-12);
        }
    // Aᵀ·B and Aᵀ·v against the same sums, small and large.
    for (std::size_t rows : {3u, 3000u}) {
        const Vec x = random_matrix(rows * 4, 8), y = random_matrix(rows * 2, 9);
        Vec atb(8), atv(4);
        linalg::mat_t_mul(x.data(), rows, 4, y.data(), 2, atb.data());
        // mat_t_vec reads the first rows values of y as its vector, one after another, while
        // mat_t_mul reads y as two columns. That is why the sums below index y[r] for one and y[r
        // * 2] for the other.
        linalg::mat_t_vec(x.data(), rows, 4, y.data(), atv.data());
        for (std::size_t i = 0; i < 4; ++i) {
            double s0 = 0, s1 = 0, sv = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                s0 += x[r * 4 + i] * y[r * 2];
                s1 += x[r * 4 + i] * y[r * 2 + 1];
                sv += x[r * 4 + i] * y[r];
            }
            EXPECT_NEAR(atb[i * 2], s0, 1e-9);
            EXPECT_NEAR(atb[i * 2 + 1], s1, 1e-9);
            EXPECT_NEAR(atv[i], sv, 1e-9);
        }
    }
}

TEST(MlKernels, ColumnStatistics) {
    EXPECT_EQ(linalg::col_means(Vec{1, 2, 3, 4}.data(), 2, 2), (Vec{2, 3}));
    const Vec none = linalg::col_means(nullptr, 0, 2);
    // The mean of no rows is NaN, one for each column, and not 0.
    EXPECT_TRUE(std::isnan(none[0]) && std::isnan(none[1]));
    const Vec constant = {5, 5, 5};
    const Vec m = linalg::col_means(constant.data(), 3, 1);
    // A column without spread reports 1e-15 instead of 0, so dividing by it is not a division by
    // zero.
    EXPECT_EQ(linalg::col_std(constant.data(), 3, 1, m.data()), (Vec{1e-15}));
    const Vec two = {2.0};
    // The squared deviations add to 2 and are divided by the row count 2, giving 1; dividing by
    // rows - 1 would give the square root of 2.
    EXPECT_EQ(linalg::col_std(Vec{1, 3}.data(), 2, 1, two.data()), (Vec{1}));
    // The pooled path (above 99,999 cells) agrees with the plain one.
    const std::size_t rows = 60000, cols = 2;
    const Vec x = random_matrix(rows * cols, 10);
    const Vec means = linalg::col_means(x.data(), rows, cols);
    const Vec sd = linalg::col_std(x.data(), rows, cols, means.data());
    for (std::size_t j = 0; j < cols; ++j) {
        double s = 0, v = 0;
        for (std::size_t r = 0; r < rows; ++r) s += x[r * cols + j];
        s /= rows;
        for (std::size_t r = 0; r < rows; ++r) v += (x[r * cols + j] - s) * (x[r * cols + j] - s);
        EXPECT_NEAR(means[j], s, 1e-12);
        EXPECT_NEAR(sd[j], std::sqrt(v / rows), 1e-12);
    }
}

// Labels come back ascending and without repeats, negative ones first.
TEST(MlKernels, DiscoverClasses) {
    EXPECT_EQ(linalg::discover_classes({3, 1, 3, -2, 1}), (std::vector<std::int32_t>{-2, 1, 3}));
    EXPECT_TRUE(linalg::discover_classes({}).empty());
}

TEST(MlSolvers, Cholesky) {
    const auto l = linalg::cholesky(Vec{4, 2, 2, 3}, 2);
    ASSERT_TRUE(l);
    // Worked by hand: the square root of 4 is 2, then 2 / 2 = 1, then the root of 3 - 1*1. The
    // entry above the diagonal is stored as 0.
    EXPECT_EQ(*l, (Vec{2, 0, 1, std::sqrt(2.0)}));
    EXPECT_EQ(linalg::cholesky(Vec{4, 99, 2, 3}, 2), l);  // only the lower triangle is read
    // The second pivot is 1 - 2*2 = -3, so there is no factor. The zero pivot on the next line is
    // refused as well.
    EXPECT_FALSE(linalg::cholesky(Vec{1, 2, 2, 1}, 2));
    EXPECT_FALSE(linalg::cholesky(Vec{0}, 1));
    // Order 0 is a success with an empty factor: the comparison holds only if the optional has a
    // value.
    EXPECT_EQ(linalg::cholesky(Vec{}, 0), Vec{});
    const auto x = linalg::solve_spd(Vec{4, 2, 2, 3}, 2, Vec{2, 1}.data());
    ASSERT_TRUE(x);
    // Forward substitution gives (1, 0), and back substitution then gives 0 and 1 / 2.
    EXPECT_EQ(*x, (Vec{0.5, 0}));
}

TEST(MlSolvers, Qr) {
    // The matrix has rank one, so nothing fixes the second unknown; it comes back as 0, which
    // leaves 3 for the first. The 5 faces a row of zeros and cannot be fitted.
    EXPECT_EQ(linalg::qr_solve(Vec{1, 2, 0, 0}, 2, 2, Vec{3, 5}.data()), (Vec{3, 0}));
    // The second column is all zero. Its column of q, entries 1 and 3, stays zero instead of
    // becoming a unit vector, so q has orthonormal columns only at full column rank.
    const linalg::Qr zero = linalg::qr_economy(Vec{1, 0, 2, 0}, 2, 2);
    EXPECT_EQ(zero.r[3], 0.0);
    EXPECT_EQ(zero.q[1], 0.0);
    EXPECT_EQ(zero.q[3], 0.0);
    // Without rows q is empty, but r keeps its full cols x cols size, filled with zeros.
    const linalg::Qr none = linalg::qr_economy(Vec{}, 0, 2);
    EXPECT_TRUE(none.q.empty());
    EXPECT_EQ(none.r, (Vec{0, 0, 0, 0}));
}

TEST(MlSolvers, StartVectorsAndSvd) {
    linalg::StartVectors gen;
    // A new generator always starts the same sequence, so the order of these three draws matters,
    // and a change to the generator shows here.
    EXPECT_EQ(gen.draw(), -0.2532958485329644);
    EXPECT_EQ(gen.draw(), -0.12329741701530916);
    EXPECT_EQ(gen.draw(), 0.2758137138715596);

    const linalg::Svd two = linalg::svd_truncated(Vec{3, 0, 0, 1}, 2, 2, 2);
    ASSERT_EQ(two.s.size(), 2u);
    EXPECT_NEAR(two.s[0], 3, 1e-9);
    EXPECT_NEAR(two.s[1], 1, 1e-9);
    // Asking for five triplets of a 2 x 2 matrix is cut to two. Equal bits also show that a second
    // call starts from the same state as the first.
    const linalg::Svd five = linalg::svd_truncated(Vec{3, 0, 0, 1}, 2, 2, 5);
    EXPECT_EQ(five.k, 2u);
    EXPECT_TRUE(same_bits(two.s, five.s) && same_bits(two.u, five.u) && same_bits(two.vt, five.vt));
}

TEST(MlSolvers, SymEig) {
    const linalg::Eigen e = linalg::symeig(Vec{2, 1, 1, 2}, 2);
    EXPECT_NEAR(e.values[0], 1, 1e-15);
    EXPECT_NEAR(e.values[1], 3, 1e-15);
    const double h = 1 / std::sqrt(2.0);
    // Eigenvectors are the columns, so the first one is entries 0 and 2, (h, -h). The signs are
    // pinned too, although the opposite vector would be an eigenvector as well.
    const Vec want = {h, h, -h, h};  // columns [1, -1]/√2 and [1, 1]/√2
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(e.vectors[i], want[i], 1e-15);
    const linalg::Eigen d = linalg::symeig(Vec{5, 0, 0, 1}, 2);
    // The values stay as 5, 1, so callers cannot rely on ascending order.
    EXPECT_EQ(d.values, (Vec{5, 1}));
    EXPECT_EQ(d.vectors, (Vec{1, 0, 0, 1}));
}

}  // namespace

namespace {

// Random symmetric positive definite matrix XᵀX + I of order n.
Vec spd(std::size_t n, unsigned seed) {
    // Three times as many rows as columns: 3n rows of n cells.
    const Vec x = random_matrix(3 * n * n, seed);
    Vec a(n * n);
    linalg::mat_t_mat(x.data(), 3 * n, n, a.data(), NEVER);
    // Adding the identity lifts each eigenvalue of XᵀX by 1, which keeps the matrix clear of
    // singular and lets cholesky succeed.
    for (std::size_t i = 0; i < n; ++i) a[i * n + i] += 1.0;
    return a;
}

TEST(MlSolvers, FactorisationsRebuildTheirInput) {
    const std::size_t n = 7;
    const Vec a = spd(n, 20);
    const auto l = linalg::cholesky(a, n);
    ASSERT_TRUE(l);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            double s = 0;
            // k can run over the full order because the entries of the factor above its diagonal
            // are zero.
            for (std::size_t k = 0; k < n; ++k) s += (*l)[i * n + k] * (*l)[j * n + k];
            EXPECT_NEAR(s, a[i * n + j], 1e-10);
        }

    const std::size_t rows = 40, cols = 5;
    const Vec x = random_matrix(rows * cols, 21);
    const linalg::Qr qr = linalg::qr_economy(x, rows, cols);
    for (std::size_t i = 0; i < cols; ++i)
        for (std::size_t j = 0; j < cols; ++j) {
            double qtq = 0;
            for (std::size_t r = 0; r < rows; ++r) qtq += qr.q[r * cols + i] * qr.q[r * cols + j];
            EXPECT_NEAR(qtq, i == j ? 1.0 : 0.0, 1e-12);
            // Below the diagonal r must be exactly zero, not merely small.
            if (j < i) EXPECT_EQ(qr.r[i * cols + j], 0.0);
        }
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t j = 0; j < cols; ++j) {
            double s = 0;
            for (std::size_t k = 0; k < cols; ++k) s += qr.q[r * cols + k] * qr.r[k * cols + j];
            EXPECT_NEAR(s, x[r * cols + j], 1e-12);
        }
}

TEST(MlSolvers, SpectraAgree) {
    // The squared singular values of X are the eigenvalues of XᵀX; each
    // eigenpair satisfies A·v = λ·v.
    const std::size_t rows = 30, cols = 4;
    Vec x = random_matrix(rows * cols, 22);
    for (std::size_t r = 0; r < rows; ++r) x[r * cols] *= 4.0, x[r * cols + 1] *= 2.0;  // a spread spectrum
    Vec g(cols * cols);
    linalg::mat_t_mat(x.data(), rows, cols, g.data(), NEVER);
    const linalg::Eigen e = linalg::symeig(g, cols);
    for (std::size_t i = 0; i < cols; ++i)
        for (std::size_t r = 0; r < cols; ++r) {
            double av = 0;
            // Column i of e.vectors is paired with e.values[i], so the index steps by cols from
            // row to row.
            for (std::size_t k = 0; k < cols; ++k) av += g[r * cols + k] * e.vectors[k * cols + i];
            EXPECT_NEAR(av, e.values[i] * e.vectors[r * cols + i], 1e-10);
        }
    Vec eig = e.values;
    // Sorting through reverse iterators gives descending order. Both lists are sorted because
    // symeig does not promise an order.
    std::sort(eig.rbegin(), eig.rend());
    const linalg::Svd svd = linalg::svd_truncated(x, rows, cols, cols);
    Vec sq;
    for (double s : svd.s) sq.push_back(s * s);
    std::sort(sq.rbegin(), sq.rend());
    // The tolerance scales with the largest eigenvalue, eig[0] after the sort, so small
    // eigenvalues are not held to their own relative precision.
    for (std::size_t i = 0; i < cols; ++i) EXPECT_NEAR(sq[i], eig[i], 1e-8 * eig[0]);
}

}  // namespace
