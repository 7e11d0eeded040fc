/*
 * Compares the fast paths for rolling windows, pair sorting, as-of matching, merging and
 * resampling with slower or simpler ways to the same answer. Random columns come from fixed seeds
 * and are made rich in NaN, signed zeros, infinities and ties, where a shortcut is likeliest to
 * differ. Long inputs exercise the parallel code, short ones the borders. Where the sign of a zero
 * matters, results are compared by bit pattern, since == takes 0.0 and -0.0 as equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <random>
#include <vector>

#include "services/data/dframe/combine/combine.h"
#include "services/data/dframe/combine/gather.h"
#include "services/data/dframe/combine/relational.h"
#include "services/data/dframe/combine/reshape.h"
#include "services/data/dframe/window/resample.h"
#include "services/data/dframe/window/rolling.h"

namespace tarn::dframe {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Stricter than == on zeros, as 0.0 and -0.0 differ in their sign bit, and looser on NaN: two NaN
// match whatever their payload or sign, because arithmetic may produce either. Columns of
// different length never match.
bool same_bits(std::span<const double> a, std::span<const double> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) {
            if (!(std::isnan(a[i]) && std::isnan(b[i]))) return false;
        }
    }
    return true;
}

std::vector<double> noisy(std::size_t n, unsigned seed) {
    // The distribution's algorithm is left to the standard library, so the numbers may differ
    // between platforms. Use this only where two results on the same column are compared, not
    // against constants.
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> normal(0.0, 1e3);
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        // About one cell in 50 becomes NaN, one -0.0 and one 0.0.
        const auto r = rng() % 50;
        x[i] = r == 0 ? NaN : r == 1 ? -0.0 : r == 2 ? 0.0 : normal(rng);
    }
    return x;
}

// Runs of NaN of up to 40 rows between numbers, and now and then an
// infinity: windows of NaN only, and windows whose extreme is infinite.
std::vector<double> gappy(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::vector<double> x(n);
    // The header does not advance i; the body does. Each turn writes at least one cell, a NaN of
    // the run or the number after it, so the loop ends, and both writes check i < n because a run
    // may reach the end of the column.
    for (std::size_t i = 0; i < n;) {
        // One turn in three opens a run of 1 to 40 NaN, long enough to fill a window of 33
        // entirely.
        const std::size_t run = rng() % 3 == 0 ? 1 + rng() % 40 : 0;
        for (std::size_t k = 0; k < run && i < n; ++k) x[i++] = NaN;
        if (i < n) x[i++] = rng() % 30 == 0 ? (rng() % 2 ? Inf : -Inf) : static_cast<double>(rng() % 1000);
    }
    return x;
}

// The fast window kernels answer exactly what the per-window definition does,
// bit for bit, on short and long columns (the latter on the worker pool) and
// for widths around the side-by-side block size.
TEST(Rolling, FastKernelsEqualTheWindowDefinition) {
    using window::Rolling;
    // Ties a kernel to the function that computes the same answer from one window's cells alone.
    struct Case {
        Rolling what;
        double (*fn)(std::span<const double>);
    };
    const Case cases[] = {{Rolling::Sum, &window::window_sum},
                          {Rolling::Mean, &window::window_mean},
                          {Rolling::Std, &window::window_std},
                          {Rolling::Min, &window::window_min},
                          {Rolling::Max, &window::window_max}};
    for (std::size_t n : {0u, 1u, 7u, 9u, 300u, 70'001u}) {
        for (const std::vector<double>& x : {noisy(n, static_cast<unsigned>(n)), gappy(n, static_cast<unsigned>(n))}) {
            // Width 0 and widths longer than the column belong to the contract too: 1000 exceeds
            // every length here but 70,001, and both ways must still agree.
            for (std::uint64_t w : {0u, 1u, 2u, 7u, 8u, 9u, 33u, 1000u}) {
                for (const Case& c : cases) {
                    const auto fast = window::rolling(x, w, c.what);
                    const auto plain = window::rolling_apply(x, w, c.fn);
                    ASSERT_TRUE(same_bits(fast, plain)) << "n=" << n << " w=" << w << " kind=" << int(c.what);
                }
            }
        }
    }
}

TEST(Rolling, ExtremesOfNanWindowsAndSignedZeros) {
    // With width 2, row 3 sees {0.0, -0.0} and row 4 sees {-0.0, NaN}, where the NaN is skipped
    // and -0.0 is left as the least.
    const std::vector<double> x = {NaN, NaN, 0.0, -0.0, NaN};
    const auto lo = window::rolling(x, 2, window::Rolling::Min);
    // Row 0 has no full window yet.
    EXPECT_TRUE(std::isnan(lo[0]));
    EXPECT_TRUE(std::isnan(lo[1]));  // a window of NaN only
    EXPECT_FALSE(std::signbit(lo[3]));  // the earlier of 0.0 and -0.0
    EXPECT_TRUE(std::signbit(lo[4]));
    EXPECT_TRUE(std::isnan(window::rolling(x, 2, window::Rolling::Max)[1]));
    // With a width of 2^64 - 1 a sum such as i + w would wrap around. The result still has one
    // cell for each of the five rows.
    EXPECT_TRUE(window::rolling(x, std::numeric_limits<std::uint64_t>::max(), window::Rolling::Sum).size() == 5);
}

TEST(SortPairs, SameOrderAsASerialSort) {
    std::mt19937_64 rng(7);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs(200'003);
    // The second member is the row, so no two pairs are equal and only one sorted order exists.
    // About 200 pairs share each first member, which makes the tie-break on the row matter.
    for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {rng() % 1000, i};
    auto want = pairs;
    std::sort(want.begin(), want.end());
    combine::sort_pairs(pairs);
    EXPECT_EQ(pairs, want);
}

TEST(QuantileBins, ProductInWideArithmetic) {
    // 2^64 - 1 is divisible by 3, so q / 3 * 2 below is the exact quotient for p = 2, although 2 *
    // q itself needs 65 bits.
    const std::uint64_t q = std::numeric_limits<std::uint64_t>::max();
    const auto bins = combine::quantile_bins({1.0, 2.0, 3.0}, q);
    // floor(p * q / 3) for p = 0, 1, 2, exact in 128 bits (a 64-bit product wraps).
    EXPECT_EQ(bins, (std::vector<double>{0.0, static_cast<double>(q / 3), static_cast<double>(q / 3 * 2)}));
    // Equal cells are ranked by row, so p * 2 / 4 for p = 0 to 3 gives 0, 0, 1, 1 and a tie can be
    // split between bins.
    EXPECT_EQ(combine::quantile_bins({5.0, 5.0, 5.0, 5.0}, 2), (std::vector<double>{0, 0, 1, 1}));
}

TEST(AsofRows, NanRightKeysCountAsAbove) {
    using combine::NO_ROW;
    const std::vector<double> r = {0.0, NaN, 3.0, 5.0};
    // Backward takes the last right key not above the left one: 1.0 finds 0.0 in row 0, and 4.0
    // finds 3.0 in row 2 in spite of the NaN before it. A NaN on the left finds nothing.
    const auto back = combine::asof_rows({-1.0, 1.0, 4.0, 9.0, NaN}, r, "backward");
    EXPECT_EQ(back, (std::vector<std::uint64_t>{NO_ROW, 0, 2, 3, NO_ROW}));
    // An equal key counts as a match, and of the two rows holding 3.0 the later one is taken.
    // Nothing lies at or above 9.0.
    const auto fwd = combine::asof_rows({3.0, 9.0}, {1.0, 3.0, 3.0}, "forward");
    EXPECT_EQ(fwd, (std::vector<std::uint64_t>{2, NO_ROW}));
    EXPECT_EQ(combine::asof_rows({1.0}, {}, "nearest"), (std::vector<std::uint64_t>{NO_ROW}));
}

TEST(AsofRows, WalkOfAscendingKeysEqualsTheSearch) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(0.0, 1000.0);
    std::vector<double> x(120'000), r(70'000);
    // Rounding leaves at most 1,001 distinct values, so both sides are full of repeated and
    // exactly equal keys, where walk and search could settle on different rows.
    for (double& v : x) v = std::round(u(rng));
    for (double& v : r) v = std::round(u(rng));
    std::sort(x.begin(), x.end());
    std::sort(r.begin(), r.end());
    for (const char* direction : {"backward", "forward", "nearest"}) {
        const auto walked = combine::asof_rows(x, r, direction);
        // A NaN at the end sends every row through the binary search.
        std::vector<double> searched_x = x;
        searched_x.push_back(NaN);
        auto searched = combine::asof_rows(searched_x, r, direction);
        // Drops the answer for the added NaN, so that both results have one entry per row of x.
        searched.pop_back();
        ASSERT_EQ(walked, searched) << direction;
    }
}

TEST(Merge, ManyDuplicatesAndCollisionsOnThePool) {
    // 120,000 left rows against 1,000 distinct right keys, each twice: every
    // left row with a key below 1,000 pairs with both right rows, in order.
    std::vector<double> lk(120'000), rk(2000), rv(2000);
    // Keys 0 to 1499 go round 80 times, and those from 1000 up have no partner on the right.
    for (std::size_t i = 0; i < lk.size(); ++i) lk[i] = static_cast<double>(i % 1500);
    for (std::size_t i = 0; i < rk.size(); ++i) {
        rk[i] = static_cast<double>(i % 1000);
        // v holds the right row's own number, so the output shows which row was joined: key 7 must
        // give 7, then 1007.
        rv[i] = static_cast<double>(i);
    }
    const TarnDFrame left = TarnDFrame::from_columns({{"k", Series::f64(lk)}});
    const TarnDFrame right = TarnDFrame::from_columns({{"k", Series::f64(rk)}, {"v", Series::f64(rv)}});
    const TarnDFrame got = combine::merge(left, right, {"k"}, "left");
    // Walks the output rows in step with the left rows, moving on by two for a matched key and by
    // one for an unmatched one. k is read before v because reading v advances it.
    std::size_t at = 0;
    const auto v = got.get("v").f64s();
    const auto k = got.get("k").f64s();
    for (std::size_t i = 0; i < lk.size(); ++i) {
        const double key = lk[i];
        if (key < 1000) {
            ASSERT_EQ(k[at], key);
            ASSERT_EQ(v[at++], key);
            ASSERT_EQ(v[at++], key + 1000);
        } else {
            ASSERT_EQ(k[at], key);
            ASSERT_TRUE(std::isnan(v[at++]));
        }
    }
    // No surplus rows may follow: 80 rounds of 1000 * 2 + 500 make 200,000.
    EXPECT_EQ(at, got.n_rows());
}

TEST(Resample, UnsortedTimesGiveTheSameSumsAsSorted) {
    std::mt19937_64 rng(3);
    std::vector<double> t(60'000), v(60'000);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i] = static_cast<double>(i) * 0.5;
        v[i] = static_cast<double>(rng() % 1000) / 7.0;
    }
    const TarnDFrame sorted = TarnDFrame::from_columns({{"t", Series::f64(t)}, {"v", Series::f64(v)}});
    // The same rows in reverse: the buckets come from the sort by key instead
    // of from runs, and hold the same values.
    std::vector<double> t2, v2;
    for (std::size_t i = 0; i < t.size(); ++i) {
        t2.push_back(t[t.size() - 1 - i]);
        v2.push_back(v[t.size() - 1 - i]);
    }
    const TarnDFrame shuffled = TarnDFrame::from_columns({{"t", Series::f64(t2)}, {"v", Series::f64(v2)}});
    // A count and a maximum do not depend on the order in which a bucket's rows are folded, so the
    // results can be compared bit for bit. A floating-point sum could round differently in
    // reverse.
    const auto a = window::resample(sorted, "t", 60, {{"v", "count"}, {"v", "max"}});
    const auto b = window::resample(shuffled, "t", 60, {{"v", "count"}, {"v", "max"}});
    // Times run from 0 to 29,999.5, and 29,999.5 / 60 falls in bucket 499, which makes 500 buckets
    // of 120 rows.
    EXPECT_EQ(a.n_rows(), 500u);
    EXPECT_TRUE(same_bits(std::vector<double>(a.get("t").f64s().begin(), a.get("t").f64s().end()),
                          std::vector<double>(b.get("t").f64s().begin(), b.get("t").f64s().end())));
    EXPECT_TRUE(same_bits(std::vector<double>(a.get("v_max").f64s().begin(), a.get("v_max").f64s().end()),
                          std::vector<double>(b.get("v_max").f64s().begin(), b.get("v_max").f64s().end())));
    // NaN gets key 0. The other two quotients overflow a double and are clamped to the ends of the
    // 64-bit range, as converting them directly would be undefined.
    EXPECT_EQ(window::bucket_keys(std::vector<double>{NaN, -1e308, 1e308}, 1e-300),
              (std::vector<std::int64_t>{0, std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::max()}));
}

}  // namespace
}  // namespace tarn::dframe
