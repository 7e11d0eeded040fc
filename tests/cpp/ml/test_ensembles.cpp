#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "services/ml/anomaly/isolation_forest.h"
#include "services/ml/tree/adaboost.h"
#include "services/ml/tree/class_tally.h"
#include "services/ml/tree/random_forest.h"

namespace tree = tarn::ml::tree;
namespace anomaly = tarn::ml::anomaly;
namespace helpers = tarn::ml::helpers;

namespace {

using Vec = std::vector<double>;
using Labels = std::vector<std::int32_t>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

Vec random_rows(std::size_t n, std::size_t d, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::normal_distribution<double> normal;
    Vec x(n * d);
    for (double& v : x) v = normal(gen);
    return x;
}

TEST(MlForest, BootstrapDrawsAndCandidateCounts) {
    const std::vector<std::uint32_t> t0 = tree::bootstrap_rows(0, 10);
    const std::vector<std::uint32_t> t1 = tree::bootstrap_rows(1, 10);
    EXPECT_EQ((std::vector<std::uint32_t>{t0[0], t0[1], t0[2]}), (std::vector<std::uint32_t>{2, 5, 0}));
    EXPECT_EQ((std::vector<std::uint32_t>{t1[0], t1[1], t1[2]}), (std::vector<std::uint32_t>{6, 1, 8}));

    using K = helpers::MaxFeaturesKind;
    const struct {
        helpers::MaxFeatures rule;
        std::size_t features, k;
    } cases[] = {{{K::Sqrt, 0}, 20, 5}, {{K::Sqrt, 0}, 16, 4}, {{K::Sqrt, 0}, 0, 0}, {{K::Log2, 0}, 20, 5},
                 {{K::Log2, 0}, 1, 1},  {{K::Log2, 0}, 0, 1},  {{K::N, 7}, 3, 7},    {{K::All, 0}, 9, 9}};
    for (const auto& c : cases) EXPECT_EQ(tree::resolve_max_features(c.rule, c.features), c.k) << c.features;
}

TEST(MlForest, OneTreeIsThatTreeAndNoTreesAnswerNull) {
    const std::size_t n = 40;
    const Vec x = random_rows(n, 3, 1);
    Vec y(n);
    for (std::size_t i = 0; i < n; ++i) y[i] = x[i * 3] * 2 + x[i * 3 + 1];
    tree::RandomForestRegressor forest;
    forest.settings.n_estimators = 1;
    forest.settings.max_features = {helpers::MaxFeaturesKind::All, 0};
    const Vec got = forest.fit_predict(x.data(), n, 3, y.data(), x.data(), n);

    const tree::BinInfo bins = tree::compute_bins(x.data(), n, 3);
    std::vector<std::uint32_t> rows = tree::bootstrap_rows(0, n);
    tree::DecisionTreeRegressor alone;
    alone.fit_rows(y.data(), bins, rows);
    EXPECT_EQ(got, alone.predict(x.data(), n));
    EXPECT_EQ(forest.feature_importances, alone.feature_importances);

    forest.settings.n_estimators = 0;
    const Vec none = forest.fit_predict(x.data(), n, 3, y.data(), x.data(), 2);
    EXPECT_TRUE(std::isnan(none[0]) && std::isnan(none[1]) && std::isnan(forest.feature_importances[2]));

    tree::RandomForestClassifier cls;
    cls.settings.n_estimators = 0;
    EXPECT_EQ(cls.fit_predict(x.data(), 4, 3, {7, 3, 7, 7}, x.data(), 2), (Labels{3, 3}));
    // Trees grown on no rows cast no vote: the smallest label.
    cls.settings.n_estimators = 5;
    EXPECT_EQ(cls.fit_predict(nullptr, 0, 0, {9, 4}, x.data(), 2), (Labels{4, 4}));
}

TEST(MlClassTally, WinnersDenseAndSparse) {
    for (const std::size_t classes : {std::size_t{8}, std::size_t{100}}) {
        SCOPED_TRACE(classes);
        tree::ClassTally t(4, classes);
        // Row 0: classes 7 and 3 one vote each; row 1: 7, 3, 7.
        t.add(0, 7, 1.0);
        t.add(0, 3, 1.0);
        t.add(1, 7, 1.0);
        t.add(1, 3, 1.0);
        t.add(1, 7, 1.0);
        EXPECT_EQ(t.first_max(0), 3u);
        EXPECT_EQ(t.first_max(1), 7u);
        EXPECT_EQ(t.first_max(2), 0u);          // no votes: class 0
        EXPECT_EQ(t.last_max(2), classes - 1);  // no scores: the last class
        EXPECT_EQ(t.last_max(0), 7u);           // equal scores: the higher class
        // Negative scores lose to the classes never scored (0); NaN never wins.
        t.add(3, 5, -1.0);
        t.add(3, static_cast<std::uint32_t>(classes - 1), NaN);
        EXPECT_EQ(t.last_max(3), classes - 2);
    }
}

TEST(MlAdaBoost, StumpSearch) {
    // Separable by feature 1 between 2 and 4; feature 0 is constant.
    const Vec x = {5, 1, 5, 2, 5, 4, 5, 9};
    const std::vector<std::uint32_t> cls = {0, 0, 1, 1};
    const std::vector<tree::SortedFeature> sorted = tree::sort_features(x.data(), 4, 2);
    tree::Stump s = tree::fit_stump_exact(sorted, cls.data(), Vec(4, 0.25), 2);
    EXPECT_EQ(s.feature, 1u);
    EXPECT_EQ(s.threshold, 3.0);
    EXPECT_EQ(s.left, 0u);
    EXPECT_EQ(s.right, 1u);

    // Only a constant feature: no candidate, every row to class 0.
    const std::vector<tree::SortedFeature> flat = tree::sort_features(Vec{5, 5, 5, 5}.data(), 4, 1);
    s = tree::fit_stump_exact(flat, cls.data(), Vec(4, 0.25), 2);
    EXPECT_EQ(s.threshold, std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.left + s.right, 0u);

    // NaN values form one group after the numbers; the edge before them is
    // the last number, so NaN goes right.
    const std::vector<tree::SortedFeature> gaps = tree::sort_features(Vec{NaN, 1, NaN, 2}.data(), 4, 1);
    EXPECT_EQ(gaps[0].rows, (std::vector<std::uint32_t>{1, 3, 0, 2}));
    s = tree::fit_stump_exact(gaps, std::vector<std::uint32_t>{1, 0, 1, 0}.data(), Vec(4, 0.25), 2);
    EXPECT_EQ(s.threshold, 2.0);
    EXPECT_EQ(s.right, 1u);
}

TEST(MlAdaBoost, BoostingStops) {
    const Vec x = {0, 1, 2, 3};
    tree::AdaBoostClassifier one_class;
    EXPECT_EQ(one_class.fit_predict(x.data(), 4, 1, {6, 6, 6, 6}, x.data(), 2), (Labels{6, 6}));
    EXPECT_EQ(one_class.n_learners, 0u);

    tree::AdaBoostClassifier separable;
    EXPECT_EQ(separable.fit_predict(x.data(), 4, 1, {1, 1, 8, 8}, x.data(), 4), (Labels{1, 1, 8, 8}));
    EXPECT_EQ(separable.n_learners, 1u);  // no training error: the last learner

    // All weight on one row: every draw is that row.
    tarn::ml::MixGenerator gen(1);
    EXPECT_EQ(tree::weighted_resample({0, 0, 1, 0}, gen), (std::vector<std::uint32_t>{2, 2, 2, 2}));

    tree::AdaBoostRegressor none;
    none.settings.n_estimators = 0;
    EXPECT_EQ(none.fit_predict(x.data(), 4, 1, {0, 1, 0, 1}, x.data(), 2), (Vec{0.0, 0.0}));
    // A root-only tree on targets 0 and 1 always has a mean loss of at least
    // one half: no tree joins and the answer is NaN.
    tree::AdaBoostRegressor weak;
    weak.settings.max_depth = 0;
    const Vec got = weak.fit_predict(x.data(), 2, 1, {0, 1}, x.data(), 1);
    EXPECT_TRUE(std::isnan(got[0]));
    EXPECT_EQ(weak.n_learners, 0u);
}

TEST(MlIsolationForest, ThresholdFromContamination) {
    EXPECT_EQ(anomaly::path_correction(1), 0.0);
    EXPECT_EQ(anomaly::path_correction(2), 1.0);
    EXPECT_NEAR(anomaly::path_correction(256), 10.244770920119917, 1e-12);

    const Vec x = random_rows(100, 2, 3);
    anomaly::IsolationForest f;
    Labels labels = f.fit_predict(x.data(), 100, 2, nullptr, 0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), -1), 9);  // k = 10: the 10th lowest score

    f.contamination = 0.1;  // 5 rows: 0.5 rounds to 1, the lowest score, none below it
    labels = f.fit_predict(x.data(), 5, 2, nullptr, 0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), -1), 0);
    f.contamination = 1.0;  // the second highest score: all rows below it but the top two
    labels = f.fit_predict(x.data(), 5, 2, nullptr, 0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), -1), 3);

    f.max_samples = 0;  // psi 2, height 1
    f.fit_predict(x.data(), 50, 2, nullptr, 0);
    EXPECT_EQ(f.sample_size, 2u);

    // A tree grows no deeper than its limit and never on a constant feature.
    anomaly::IsolationTree t;
    t.height_limit = 1;
    tarn::ml::MixGenerator gen(7);
    t.build(x.data(), 2, {0, 1, 2, 3}, gen);
    EXPECT_LE(t.nodes.size(), 3u);
    t.height_limit = 8;
    t.build(Vec(8, 1.0).data(), 2, {0, 1, 2, 3}, gen);
    EXPECT_EQ(t.nodes.size(), 1u);

    // Without rows or trees every labelled row is normal.
    f.n_estimators = 0;
    EXPECT_EQ(f.fit_predict(x.data(), 10, 2, x.data(), 3), (Labels{1, 1, 1}));
    f.n_estimators = 100;
    EXPECT_EQ(f.fit_predict(x.data(), 0, 2, x.data(), 2), (Labels{1, 1}));
    EXPECT_EQ(f.fit_predict(x.data(), 3, 0, nullptr, 0), (Labels{1, 1, 1}));
}

}  // namespace
