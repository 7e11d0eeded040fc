// Label metrics on many classes spread over the whole 32-bit range (no table
// sized by the span or the square of the class count), and the score order of
// the curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/ml/metrics/classification.h"
#include "services/ml/metrics/clustering.h"
#include "services/ml/metrics/labels.h"
#include "services/ml/sorting.h"

namespace ml = tarn::ml;
namespace cls = tarn::ml::metrics::classification;
namespace clu = tarn::ml::metrics::clustering;

namespace {

TEST(UniqueClasses, MergesSortsAndDropsRepeats) {
    struct Case {
        std::vector<std::int32_t> a, b, classes;
    };
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    for (const Case& c : {Case{{}, {}, {}}, Case{{3, 1, 3}, {2, 1}, {1, 2, 3}}, Case{{hi, lo}, {0, hi}, {lo, 0, hi}},
                          Case{{}, {-5, -5}, {-5}}}) {
        EXPECT_EQ(cls::unique_classes(c.a, c.b), c.classes);
        const ml::metrics::LabelIndex at(c.classes);
        for (std::size_t k = 0; k < c.classes.size(); ++k) EXPECT_EQ(at(c.classes[k]), k);
    }
}

// 70,000 labels spread over all of i32.
std::vector<std::int32_t> spread_labels(std::int64_t shift) {
    std::vector<std::int32_t> v;
    for (std::int64_t i = 0; i < 70'000; ++i)
        v.push_back(static_cast<std::int32_t>(-2147483648LL + i * 61'000 + shift));
    return v;
}

TEST(LabelMetrics, ManyWidelySpreadClasses) {
    ml::metrics::MetricArgs same;
    same.y_true_cls = spread_labels(0);
    same.y_pred_cls = same.y_true_cls;
    same.labels_true = same.y_true_cls;
    same.labels_pred = spread_labels(7);  // other names, same partition
    same.average = ml::metrics::Average::Macro;
    EXPECT_EQ(cls::precision_score(same), 1.0);
    EXPECT_EQ(cls::f1_score(same), 1.0);
    EXPECT_EQ(cls::cohen_kappa_score(same), 1.0);
    EXPECT_EQ(cls::matthews_corrcoef(same), 1.0);
    EXPECT_EQ(clu::adjusted_rand_score(same), 0.0);  // all singletons: no pair anywhere
    EXPECT_NEAR(clu::normalized_mutual_info_score(same), 1.0, 1e-12);
    EXPECT_NEAR(clu::v_measure_score(same), 1.0, 1e-12);

    ml::metrics::MetricArgs wrong = same;
    wrong.y_pred_cls = spread_labels(1);  // every prediction a class of its own
    EXPECT_EQ(cls::accuracy_score(wrong), 0.0);
    EXPECT_EQ(cls::precision_score(wrong), 0.0);
    EXPECT_EQ(cls::balanced_accuracy_score(wrong), 0.0);
}

TEST(LabelMetrics, PairCountsOfTheContingencyTable) {
    ml::metrics::MetricArgs m;
    // Pairs equal in both: (0,1), (4,5); equal in the truth: those and (2,3);
    // equal in the prediction: those, (1,2) and (3,4).
    m.labels_true = {5, 5, 9, 9, 1, 1};
    m.labels_pred = {0, 0, 0, 2, 2, 2};
    EXPECT_DOUBLE_EQ(clu::fowlkes_mallows_score(m), 2.0 / std::sqrt(3.0 * 6.0));
    const auto [hom, com] = clu::nmi_homogeneity(m.labels_true, m.labels_pred);
    EXPECT_GT(hom, 0.0);
    EXPECT_LT(com, 1.0);
}

TEST(ScoreOrder, DescendingThenByPosition) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> scores = {0.5, nan, 0.9, 0.5, -0.0, 0.0, 0.5, -1e308, 1e-300};
    for (std::size_t copies : {1u, 200u}) {  // a few items, and enough for the radix passes
        std::vector<std::uint64_t> keys;
        std::vector<std::uint8_t> tags;
        for (std::size_t c = 0; c < copies; ++c)
            for (std::size_t i = 0; i < scores.size(); ++i) {
                keys.push_back(ml::sorting::descending_key(scores[i]));
                tags.push_back(static_cast<std::uint8_t>(i));
            }
        ml::sorting::sort_tagged(keys, tags);
        // Groups of equal keys by descending score (-0.0 and 0.0 are one, NaN
        // last), each in the order the items came.
        std::vector<std::uint8_t> expected;
        for (const std::vector<std::uint8_t>& group :
             std::vector<std::vector<std::uint8_t>>{{2}, {0, 3, 6}, {8}, {4, 5}, {7}, {1}})
            for (std::size_t c = 0; c < copies; ++c) expected.insert(expected.end(), group.begin(), group.end());
        EXPECT_EQ(tags, expected) << copies;
    }
    EXPECT_TRUE(std::isnan(ml::sorting::descending_value(ml::sorting::descending_key(nan))));
    EXPECT_EQ(ml::sorting::descending_value(ml::sorting::descending_key(-2.5)), -2.5);
}

TEST(Curves, TiedScoresFollowThePositions) {
    // Equal scores are taken in position order, so the list is the same on
    // every run: 1 (positive), 0 (negative), 2 (positive).
    const auto pr =
        cls::precision_recall_curve(std::vector<std::int32_t>{1, 0, 1}, std::vector<double>{0.5, 0.5, 0.5}, 1);
    EXPECT_EQ(pr.precision, (std::vector<double>{1.0, 0.5, 2.0 / 3.0, 1.0}));
    EXPECT_EQ(pr.recall, (std::vector<double>{0.5, 0.5, 1.0, 0.0}));
    EXPECT_EQ(pr.thresholds, (std::vector<double>{0.5, 0.5, 0.5}));
    // -0.0 and 0.0 are one threshold, the first met.
    const auto roc = cls::roc_curve(std::vector<std::int32_t>{0, 1}, std::vector<double>{-0.0, 0.0}, 1);
    EXPECT_EQ(roc.fpr, (std::vector<double>{0.0, 0.0, 1.0}));
    ASSERT_EQ(roc.thresholds.size(), 1u);
    EXPECT_TRUE(std::signbit(roc.thresholds[0]));
}

// Lists of every length class the sort treats apart (insertion, buckets on
// the calling thread, radix passes on the pool), with values spread evenly,
// bunched in a bell, or bunched with a few far outliers, repeats, zeros of
// both signs, infinities and NaNs.
struct SortCase {
    const char* name;
    int length;
    double (*value)(int i, double uniform);
};

double mixed(int i, double u) {
    return i % 97 == 0 ? -0.0 : i % 89 == 0 ? std::numeric_limits<double>::infinity() : std::round(u * 2000) / 7.0;
}
double bell(int, double u) { return 12.0 + 3.0 * std::tan((u - 0.5) * 2.8); }
double far_outliers(int i, double u) {
    if (i % 1001 == 7) return i % 2 == 0 ? 1e300 : -1e-300;
    if (i % 503 == 3) return std::numeric_limits<double>::quiet_NaN();
    if (i % 211 == 5) return 0.0;
    return std::floor(u * 50.0) / 4.0 - 6.0;
}
double all_equal(int, double) { return 2.5; }

class SortShapes : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortShapes, AgreesWithTheRanking) {
    std::vector<double> v;
    std::uint64_t s = 1;
    for (int i = 0; i < GetParam().length; ++i) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        v.push_back(GetParam().value(i, static_cast<double>(s >> 11) / 9007199254740992.0));
    }
    std::vector<double> expected = v;
    std::sort(expected.begin(), expected.end(), ml::sorting::ranks_before);
    ml::sorting::sort_ascending(v);
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::isnan(expected[i])) {
            ASSERT_TRUE(std::isnan(v[i])) << i;
            continue;
        }
        ASSERT_EQ(std::bit_cast<std::uint64_t>(v[i]), std::bit_cast<std::uint64_t>(expected[i])) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sorting, SortShapes,
                         ::testing::Values(SortCase{"mixed_short", 70, mixed}, SortCase{"mixed", 5000, mixed},
                                           SortCase{"bell", 100000, bell},
                                           SortCase{"far_outliers", 100000, far_outliers},
                                           SortCase{"far_outliers_pooled", 300000, far_outliers},
                                           SortCase{"bell_pooled", 300000, bell},
                                           SortCase{"all_equal", 1000, all_equal}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sorting, RankedValuesAreThoseOfASortedCopy) {
    // Spread values, and values packed into one narrow range (one leading-bit
    // part holding everything), both past the length counted on the pool.
    std::uint64_t s = 7;
    std::vector<double> spread, packed;
    for (int i = 0; i < 300'000; ++i) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        spread.push_back(static_cast<double>(static_cast<std::int64_t>(s >> 20)) * (i % 3 == 0 ? -1e-3 : 1e5));
        packed.push_back(1.0 + static_cast<double>(s >> 40) * 1e-13);
    }
    for (const std::vector<double>* values : {&spread, &packed}) {
        std::vector<double> sorted = *values;
        std::sort(sorted.begin(), sorted.end(), ml::sorting::ranks_before);
        std::vector<std::size_t> ranks = {0, 1, 149'999, 150'000, 299'999};
        for (std::size_t r = 1000; r < 2000; r += 7) ranks.push_back(r);
        std::sort(ranks.begin(), ranks.end());
        const std::vector<double> got = ml::sorting::ranked_values(*values, ranks);
        for (std::size_t i = 0; i < ranks.size(); ++i) EXPECT_EQ(got[i], sorted[ranks[i]]) << ranks[i];
    }
}

// Lists of middling length are ranked through a count over buckets of their
// own range: the same values as a sorted copy, whatever lies in them (NaN,
// infinities, both zeros, values all alike but one far off).
TEST(Sorting, RankedValuesOfMiddlingListsAreThoseOfASortedCopy) {
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    std::uint64_t s = 11;
    auto next = [&] {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return s >> 11;
    };
    for (const std::size_t n : {std::size_t{16'384}, std::size_t{50'000}, std::size_t{200'000}}) {
        std::vector<double> bell, specials, one_far;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = static_cast<double>(next()) / 9007199254740992.0;
            bell.push_back(10.0 + (u - 0.5) * (u - 0.5) * (u < 0.5 ? -8.0 : 8.0));
            const double pick[] = {NOT_A_NUMBER, INFINITE, -INFINITE, 0.0, -0.0, u, -u, 3.0};
            specials.push_back(pick[next() % 8]);
            one_far.push_back(i == n / 3 ? 1e300 : 2.0 + static_cast<double>(next() % 5) * 1e-15);
        }
        for (const std::vector<double>* values : {&bell, &specials, &one_far}) {
            std::vector<double> sorted = *values;
            std::sort(sorted.begin(), sorted.end(), ml::sorting::ranks_before);
            const std::vector<std::size_t> ranks = {0, 1, n / 4, n / 4 + 1, n / 2, n / 2 + 1, 3 * n / 4, n - 1};
            const std::vector<double> got = ml::sorting::ranked_values(*values, ranks);
            for (std::size_t i = 0; i < ranks.size(); ++i) {
                if (std::isnan(sorted[ranks[i]])) EXPECT_TRUE(std::isnan(got[i])) << n << " " << ranks[i];
                else EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(sorted[ranks[i]]))
                        << n << " " << ranks[i];
            }
        }
    }
}

}  // namespace
