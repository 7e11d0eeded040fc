#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "services/ml/generators.h"
#include "services/ml/tree/binning.h"
#include "services/ml/tree/decision_tree.h"

namespace tree = tarn::ml::tree;

namespace {

using Vec = std::vector<double>;
using Labels = std::vector<std::int32_t>;
constexpr double LAST = std::numeric_limits<double>::max();

Vec column(std::size_t n, double first = 0.0) {
    Vec v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(MlGenerators, KnownDraws) {
    // The first mixed draw from state 0 is the classic first output of this
    // mixer; the next one mixes from the stored mixed value, not the plain sum.
    tarn::ml::MixGenerator mix(0);
    EXPECT_EQ(mix.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(mix.state, 0xE220A8397B1DCDAFULL);
    tarn::ml::MixGenerator again(0xE220A8397B1DCDAFULL);
    EXPECT_EQ(mix.next(), again.next());

    tarn::ml::XorShiftGenerator x(1);
    EXPECT_EQ(x.next(), 0x40822041ULL);  // 1 → 0x2001 → 0x2041 → 0x40822041
}

struct BinCase {
    const char* name;
    Vec values;
    Vec first_edges;  // the first edges of the feature, compared exactly
    std::size_t n_bins;
};

class MlBinning : public ::testing::TestWithParam<BinCase> {};

TEST_P(MlBinning, EdgesByRankOfDistinctValues) {
    const BinCase& c = GetParam();
    const tree::BinInfo bins = tree::compute_bins(c.values.data(), c.values.size(), 1);
    ASSERT_EQ(bins.n_bins[0], c.n_bins);
    ASSERT_EQ(bins.edges[0].size(), c.n_bins);
    EXPECT_EQ(bins.edges[0].back(), LAST);
    for (std::size_t i = 0; i < c.first_edges.size(); ++i) EXPECT_EQ(bins.edges[0][i], c.first_edges[i]) << i;
    for (std::size_t r = 0; r < c.values.size(); ++r) EXPECT_LT(bins.codes[r], c.n_bins);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MlBinning,
    ::testing::Values(BinCase{"none", {}, {LAST}, 1}, BinCase{"constant", Vec(50, 4.0), {LAST}, 1},
                      BinCase{"two_values", {1, 3, 3, 1}, {2.0, LAST}, 2}, BinCase{"mixed_signs", {-1, 1}, {0.0}, 2},
                      BinCase{"three_values_many_rows",
                              [] {
                                  Vec v(1000);
                                  for (std::size_t i = 0; i < v.size(); ++i)
                                      v[i] = i % 97 == 0 ? 5.0 : (i % 2 ? 1.0 : 2.0);
                                  return v;
                              }(),
                              {1.5, 3.5, LAST},
                              3},
                      BinCase{"256_distinct", column(256), {0.5, 1.5}, 256},
                      BinCase{"300_distinct", column(300), {0.5, 1.5, 2.5, 3.5, 4.5, 6.5}, 256},
                      BinCase{"1000_distinct", column(1000), {2.5, 6.5, 10.5}, 256},
                      // Neighbours beyond 1e308 would overflow their sum: the
                      // edge stays between them.
                      BinCase{"huge_values", {-1e308, 1e308, 1.7e308}, {0.0, 1e308 * 0.5 + 1.7e308 * 0.5, LAST}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MlBinning, CodesAndLayout) {
    // 257 distinct values: the two largest share the last bin.
    const Vec v = column(257);
    const tree::BinInfo b = tree::compute_bins(v.data(), v.size(), 1);
    EXPECT_EQ(b.edges[0][254], 254.5);
    EXPECT_EQ(b.codes[255], 255);
    EXPECT_EQ(b.codes[256], 255);

    // Feature-major codes; a value equal to an edge takes the lower bin.
    const Vec x = {1, 10, 3, 20, 3, 20, 1, 10, 2, 15};  // 5 rows × 2 features
    const tree::BinInfo two = tree::compute_bins(x.data(), 5, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(two.codes.begin(), two.codes.begin() + 5),
              (std::vector<std::uint8_t>{0, 2, 2, 0, 1}));
    EXPECT_EQ(two.edges[1], (Vec{12.5, 17.5, LAST}));
    EXPECT_EQ(two.feature_codes(1)[4], 1);

    // NaN joins the last bin; nothing leaves the feature's bins.
    const Vec odd = {std::numeric_limits<double>::quiet_NaN(), 1.0, 2.0, std::numeric_limits<double>::infinity()};
    const tree::BinInfo weird = tree::compute_bins(odd.data(), 4, 1);
    EXPECT_EQ(weird.codes[0], weird.n_bins[0] - 1);
    for (std::uint8_t c : weird.codes) EXPECT_LT(c, weird.n_bins[0]);
}

tree::DecisionTreeClassifier fit_classifier(const Vec& x, std::size_t cols, const Labels& y,
                                            tree::DecisionTreeClassifier t = {}) {
    const tree::BinInfo bins = tree::compute_bins(x.data(), y.size(), cols);
    t.fit_with_bins(y, bins);
    return t;
}

TEST(MlDecisionTree, ClassifierWorkedCases) {
    // One split at 0.5 with gain 0.5; a value equal to the threshold goes left.
    tree::DecisionTreeClassifier t = fit_classifier({0, 0, 1, 1}, 1, {0, 0, 1, 1});
    ASSERT_EQ(t.nodes.size(), 3u);
    EXPECT_FALSE(t.nodes[0].is_leaf);
    EXPECT_EQ(t.nodes[0].threshold, 0.5);
    EXPECT_EQ(t.feature_importances, Vec{1.0});
    const Vec probe = {0.5, 0.50001, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(t.predict(probe.data(), 3), (Labels{0, 1, 1}));

    // All labels equal: a leaf, no importance.
    t = fit_classifier({0, 1, 2, 3}, 1, {4, 4, 4, 4});
    EXPECT_EQ(t.nodes.size(), 1u);
    EXPECT_EQ(t.feature_importances, Vec{0.0});

    // Equal counts in a leaf: the highest class wins.
    tree::DecisionTreeClassifier stump;
    stump.max_depth = 0;
    t = fit_classifier({0, 1, 2, 3}, 1, {3, 7, 3, 7}, stump);
    EXPECT_EQ(t.nodes[0].label, 7);
    tree::DecisionTreeClassifier none;
    none.max_features = 0;
    EXPECT_EQ(fit_classifier({0, 1, 2, 3}, 1, {3, 3, 3, 7}, none).nodes.size(), 1u);

    // Two features separating equally well: the lower index. min_samples_leaf
    // above half the rows: no split.
    t = fit_classifier({0, 5, 0, 5, 1, 6, 1, 6}, 2, {0, 0, 1, 1});
    EXPECT_EQ(t.nodes[0].feature, 0u);
    tree::DecisionTreeClassifier wide_leaves;
    wide_leaves.min_samples_leaf = 3;
    EXPECT_EQ(fit_classifier({0, 0, 1, 1}, 1, {0, 0, 1, 1}, wide_leaves).nodes.size(), 1u);
    // min_samples_leaf 0 never leaves a side empty: the tree is the same.
    tree::DecisionTreeClassifier open;
    open.min_samples_leaf = 0;
    EXPECT_EQ(fit_classifier({0, 0, 1, 1}, 1, {0, 0, 1, 1}, open).nodes.size(), 3u);
}

TEST(MlDecisionTree, ClassesAndFeaturesBeyondSixtyFour) {
    // 70 classes over 65 features, every feature a candidate: each row its own
    // class, separated by the first feature alone.
    const std::size_t rows = 70, cols = 65;
    Vec x(rows * cols, 1.0);
    Labels y(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        x[r * cols] = static_cast<double>(r);
        y[r] = static_cast<std::int32_t>(1000 - 7 * r);
    }
    const tree::DecisionTreeClassifier t = fit_classifier(x, cols, y);
    EXPECT_EQ(t.n_classes, 70u);
    EXPECT_EQ(t.predict(x.data(), rows), y);
    EXPECT_DOUBLE_EQ(std::accumulate(t.feature_importances.begin(), t.feature_importances.end(), 0.0), 1.0);
    EXPECT_EQ(t.feature_importances[1], 0.0);
}

TEST(MlDecisionTree, WeightedGrowthKeepsClassWeights) {
    const Vec x = {0, 1, 2, 3};
    const tree::BinInfo bins = tree::compute_bins(x.data(), 4, 1);
    tree::DecisionTreeClassifier t;
    t.max_depth = 0;
    tree::prepare(t, {10, 20}, bins);
    const std::vector<std::uint32_t> cls = {0, 1, 1, 0};
    const Vec w = {0.1, 0.2, 0.3, 0.4};
    std::vector<std::uint32_t> rows = tree::all_rows(4);
    tarn::ml::XorShiftGenerator gen(tree::TREE_SEED);
    tree::build_node_weighted(t, bins, cls.data(), w.data(), rows, 0, gen);
    ASSERT_EQ(t.nodes.size(), 1u);
    EXPECT_EQ(t.nodes[0].label, 20);  // 0.5 against 0.5: the higher class
    EXPECT_EQ(t.nodes[0].class_counts, (Vec{0.5, 0.5}));

    // A split weighs by the weights: one heavy row of class 10 among the 20s.
    tree::DecisionTreeClassifier deep;
    tree::prepare(deep, {10, 20}, bins);
    const std::vector<std::uint32_t> mixed = {1, 1, 1, 0};
    rows = tree::all_rows(4);
    tarn::ml::XorShiftGenerator gen2(tree::TREE_SEED);
    tree::build_node_weighted(deep, bins, mixed.data(), Vec{0.1, 0.1, 0.1, 0.7}.data(), rows, 0, gen2);
    EXPECT_EQ(deep.nodes[0].threshold, 2.5);
    EXPECT_NEAR(deep.feature_importances[0], 0.42, 1e-12);  // gain 0.42 × total weight 1
}

TEST(MlDecisionTree, RegressorWorkedCases) {
    const Vec x = {0, 0, 1, 1};
    const tree::BinInfo bins = tree::compute_bins(x.data(), 4, 1);
    tree::DecisionTreeRegressor t;
    t.fit_with_bins({1, 1, 5, 5}, bins);
    ASSERT_EQ(t.nodes.size(), 3u);
    EXPECT_EQ(t.nodes[0].threshold, 0.5);
    EXPECT_EQ(t.feature_importances, Vec{1.0});
    EXPECT_EQ(t.predict(x.data(), 4), (Vec{1, 1, 5, 5}));

    t.fit_with_bins({2, 2, 2, 2}, bins);  // constant: one leaf
    EXPECT_EQ(t.nodes.size(), 1u);
    EXPECT_EQ(t.feature_importances, Vec{0.0});

    tree::DecisionTreeRegressor root;
    root.max_depth = 0;
    root.fit_with_bins({1, 2, 3, 6}, bins);
    EXPECT_EQ(root.predict(x.data(), 1), Vec{3.0});

    // Repeated rows in the row list grow the tree of the repeated sample.
    std::vector<std::uint32_t> sample = {0, 0, 3, 3, 3};
    tree::DecisionTreeRegressor boot;
    boot.fit_rows(Vec{1, 1, 5, 5}.data(), bins, sample);
    EXPECT_EQ(boot.nodes[0].n_samples, 5u);
    EXPECT_EQ(boot.nodes[boot.nodes[0].right].n_samples, 3u);
}

}  // namespace
