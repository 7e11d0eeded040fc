/*
 * Fits the SVM, naive Bayes, neighbour and PCA models on small data and checks them against values
 * worked by hand, values from scikit-learn or a slower direct computation. Matrices travel as one
 * flat vector, row after row, with the row and column counts passed beside the pointer. Where fit
 * and predict are separate calls, predict is given only a row count, so the width comes from the
 * fit before it. Tests share no state: each builds its own models, and random data comes from
 * fixed seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "services/ml/decomposition/pca.h"
#include "services/ml/linalg/pieces.h"
#include "services/ml/naive_bayes/bernoulli.h"
#include "services/ml/naive_bayes/gaussian.h"
#include "services/ml/naive_bayes/multinomial.h"
#include "services/ml/neighbors/ball_tree.h"
#include "services/ml/neighbors/knn.h"
#include "services/ml/svm/linear_svm.h"

namespace nb = tarn::ml::naive_bayes;
namespace nn = tarn::ml::neighbors;
namespace svm = tarn::ml::svm;
namespace dec = tarn::ml::decomposition;

namespace {

using Vec = std::vector<double>;
using Labels = std::vector<std::int32_t>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Value c of row r lands at x[r * d + c]. The standard fixes the engine's sequence but not how the
// distribution maps it to doubles, so callers should check properties of the result rather than
// exact draws.
Vec random_rows(std::size_t n, std::size_t d, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Vec x(n * d);
    for (double& v : x) v = u(gen);
    return x;
}

void expect_near_all(const Vec& got, const Vec& want, double tol) {
    // A fatal assertion leaves only this helper, which is enough to keep the loop from reading
    // past the shorter vector; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

TEST(MlLinearSvm, StopsAndEdges) {
    const Vec x = {0, 1, 3, 4};
    // No Newton step: zero weights, so every row is on the larger class.
    svm::LinearSVC lazy;
    lazy.max_iter = 0;
    lazy.fit(x.data(), 4, 1, {3, 3, 7, 7});
    EXPECT_EQ(lazy.predict(x.data(), 4), (Labels{7, 7, 7, 7}));
    svm::LinearSVC fitted;
    fitted.fit(x.data(), 4, 1, {3, 3, 7, 7});
    EXPECT_EQ(fitted.predict(x.data(), 4), (Labels{3, 3, 7, 7}));
    // The larger label 7 sits at the larger x, so a positive weight fixes the sign convention: a
    // high score stands for the larger class.
    EXPECT_GT(fitted.functions[0].weights[0], 0.0);

    // Classes without training rows share one function.
    svm::LinearSVC many;
    // Four rows but seven labels: 5, 6 and 7 belong to no row. Classes 0 and 1 have a function
    // each and the other three share one, which makes 3.
    many.fit(x.data(), 4, 1, {0, 0, 1, 1, 5, 6, 7});
    EXPECT_EQ(many.functions.size(), 3u);
    EXPECT_EQ(many.predict(x.data(), 4), (Labels{0, 0, 1, 1}));

    svm::LinearSVR zero_c;
    // With a c of 0 errors cost nothing, so the weights stay at exactly zero and the answers can
    // be compared without a tolerance.
    zero_c.c = 0.0;
    zero_c.fit(x.data(), 4, 1, Vec{1, 2, 3, 4}.data());
    EXPECT_EQ(zero_c.predict(x.data(), 2), (Vec{0.0, 0.0}));
    // Every target within epsilon of 0: nothing to correct after one epoch.
    svm::LinearSVR quiet;
    quiet.fit(x.data(), 4, 1, Vec{0.05, -0.05, 0, 0.01}.data());
    EXPECT_EQ(quiet.epochs, 1u);
    svm::LinearSVR line;
    // The targets lie on 2x + 1, so x = 2 must give about 5. An epsilon of 0 takes away the free
    // band around the line and a large c leaves little shrinkage, which the tolerance of 1e-2
    // absorbs.
    line.epsilon = 0.0;
    line.c = 100.0;
    line.fit(x.data(), 4, 1, Vec{1, 3, 7, 9}.data());
    expect_near_all(line.predict(Vec{2}.data(), 1), {5.0}, 1e-2);
}

TEST(MlNaiveBayes, TablesAgainstTheReference) {
    // Reference values from scikit-learn on the same five rows (classes 2, 5, 9).
    const Vec x = {1, 0, 3, 2, 1, 0, 0, 4, 1, 3, 3, 3, 0, 0, 7};
    // Tables follow the sorted classes 2, 5, 9, not the order of the rows, so the first three
    // expected values belong to the last row.
    const Labels y = {5, 5, 9, 9, 2};
    nb::MultinomialNB m;
    // Class 2 has the counts 0, 0, 7. With 0.5 added to each, the first entry is ln(0.5 / 8.5) =
    // -2.833 and the third ln(7.5 / 8.5) = -0.125.
    m.alpha = 0.5;
    m.fit(x.data(), 5, 3, y);
    expect_near_all(
        m.feature_log_probs,
        {-2.833213344056216, -2.833213344056216, -0.1251631429540061, -0.8873031950009027, -1.7346010553881064,
         -0.8873031950009027, -1.4880770554298328, -0.7259370033829362, -1.2367626271489267},
        1e-12);
    // One row of five, then two and two: ln(1/5), ln(2/5), ln(2/5).
    expect_near_all(m.log_priors, {-1.6094379124341003, -0.916290731874155, -0.916290731874155}, 1e-12);
    nb::BernoulliNB b;
    // Turns every count of 1 or more into "present". Class 5 then has feature 0 in both its rows,
    // which gives ln((2 + 1) / (2 + 2)) = -0.288.
    b.binarize = 0.5;
    b.fit(x.data(), 5, 3, y);
    expect_near_all(
        b.feature_log_probs,
        {-1.0986122886681098, -1.0986122886681098, -0.4054651081081645, -0.2876820724517808, -0.6931471805599453,
         -0.6931471805599453, -0.6931471805599453, -0.2876820724517808, -0.2876820724517808},
        1e-12);
    EXPECT_EQ(m.predict(Vec{1, 2, 3}.data(), 1), Labels{9});
    EXPECT_EQ(b.predict(Vec{1, 0, 3}.data(), 1), Labels{5});

    // A class whose two rows are [1, 0] and [2, 1]: ln(4/6) and ln(2/6).
    nb::MultinomialNB worked;
    // The column sums are 3 and 1; adding 1 to each gives 4 and 2 out of 6.
    worked.fit(Vec{1, 0, 2, 1}.data(), 2, 2, {4, 4});
    expect_near_all(worked.feature_log_probs, {std::log(4.0 / 6.0), std::log(2.0 / 6.0)}, 1e-15);

    // Labels past the rows add classes without tables; priors 2/3 and 1/3.
    nb::GaussianNB g;
    g.fit(Vec{0, 1, 0, 2, 0, 3}.data(), 3, 2, {5, 5, 9, 11});
    EXPECT_EQ(g.index.classes, (Labels{5, 9, 11}));
    expect_near_all(g.priors, {2.0 / 3.0, 1.0 / 3.0}, 1e-15);
    EXPECT_EQ(g.variances[0], 1e-9);  // all zeros in that feature: the smoothing alone
    // Feature 0 now has variance 0 and the query equals its mean, so its term is 0/0.
    g.var_smoothing = 0.0;
    g.fit(Vec{0, 1, 0, 2, 0, 3}.data(), 3, 2, {5, 5, 9});
    EXPECT_EQ(g.predict(Vec{0, 2}.data(), 1), Labels{5});  // every score NaN: the smallest class
}

TEST(MlNeighbours, HeapAndDistances) {
    // Four lanes; the rest goes to lane 0.
    const Vec a = {1, 2, 3, 4, 5, 6}, zero(6, 0.0);
    // Elements 0, 4 and 5 make up lane 0, then the other lanes are added in turn; the parentheses
    // follow that order.
    EXPECT_EQ(nn::lane_distance(a.data(), zero.data(), 6), ((1.0 + 25.0 + 36.0) + 4.0 + 9.0) + 16.0);

    // Among equal distances the first offered stays.
    nn::CandidateHeap heap(2, 10);
    for (std::size_t p = 0; p < 5; ++p) heap.offer(1.0, p);
    std::set<std::size_t> kept;
    for (const nn::Candidate& c : heap.entries()) kept.insert(c.position);
    EXPECT_EQ(kept, (std::set<std::size_t>{0, 1}));
    // The nearer candidate pushes out one of the two at 1.0; the other stays and remains the
    // farthest.
    heap.offer(0.5, 9);
    EXPECT_EQ(heap.farthest().distance, 1.0);
    nn::CandidateHeap none(0, 10);
    none.offer(1.0, 0);
    EXPECT_TRUE(none.entries().empty());
}

TEST(MlNeighbours, TreeFindsTheBruteForceNeighbours) {
    const std::size_t n = 6000, d = 3, k = 7;
    const Vec x = random_rows(n, d, 11);
    const Vec q = random_rows(50, d, 12);
    const nn::BallTree tree = nn::BallTree::build(x.data(), n, d);
    for (std::size_t r = 0; r < 50; ++r) {
        nn::CandidateHeap by_tree(k, n), brute(k, n);
        tree.query(q.data() + r * d, by_tree);
        for (std::size_t i = 0; i < n; ++i) brute.offer(nn::lane_distance(q.data() + r * d, x.data() + i * d, d), i);
        // Compares distances and not positions, because the two searches may keep different rows
        // among equal ones. Equality is exact, so the tree has to round its distances just as
        // lane_distance does.
        std::multiset<double> a, b;
        for (const nn::Candidate& c : by_tree.entries()) a.insert(c.distance);
        for (const nn::Candidate& c : brute.entries()) b.insert(c.distance);
        EXPECT_EQ(a, b) << r;
    }
    // A node of identical points has radius 0 and still halves its range.
    const nn::BallTree same = nn::BallTree::build(Vec(100 * 2, 3.0).data(), 100, 2);
    EXPECT_EQ(same.nodes[0].radius, 0.0);
    EXPECT_EQ(same.nodes[same.nodes[0].left].end, 50u);
}

TEST(MlNeighbours, VotesMeansAndCentroids) {
    // Training rows at distances 1 … 5 from the test row 0, labels 0 0 1 1 1.
    const Vec x = {1, 2, 3, 4, 5};
    const Labels y = {0, 0, 1, 1, 1};
    // With k = 3 the labels are 0, 0, 1. Uniform votes stand 2 to 1, weighted ones 1 + 1/2 to 1/3,
    // so both choose 0.
    for (const nn::KnnWeights w : {nn::KnnWeights::Uniform, nn::KnnWeights::Distance}) {
        nn::KNeighborsClassifier c;
        c.k = 3;
        c.weights = w;
        EXPECT_EQ(c.fit_predict(x.data(), 5, 1, y, Vec{0}.data(), 1), Labels{0});
    }
    // Both rows are equally far away with one vote each; the smaller label wins, not the first
    // row's.
    nn::KNeighborsClassifier tie;
    tie.k = 2;
    EXPECT_EQ(tie.fit_predict(Vec{1, 1}.data(), 2, 1, {8, 4}, Vec{0}.data(), 1), Labels{4});
    tie.k = 0;  // no neighbour: the smallest label
    EXPECT_EQ(tie.fit_predict(x.data(), 5, 1, {3, 2, 1, 1, 1}, Vec{0}.data(), 1), Labels{1});

    nn::KNeighborsRegressor r;
    // More neighbours than rows means all rows: (1 + 2 + 3 + 6) / 4 = 3.
    r.k = 7;
    EXPECT_EQ(r.fit_predict(x.data(), 4, 1, Vec{1, 2, 3, 6}.data(), Vec{0}.data(), 1), Vec{3.0});
    r.k = 0;
    EXPECT_TRUE(std::isnan(r.fit_predict(x.data(), 4, 1, Vec{1, 2, 3, 6}.data(), Vec{0}.data(), 1)[0]));
    r.k = 2;
    r.weights = nn::KnnWeights::Distance;  // an exact match weighs 1e10
    EXPECT_NEAR(r.fit_predict(x.data(), 2, 1, Vec{10, 20}.data(), Vec{1}.data(), 1)[0], 10.0, 1e-8);

    // A class named only past the training rows sits at the origin.
    nn::NearestCentroid nc;
    // Labels 1 and 2 both lie past the two rows, so both sit at the origin, and the tie between
    // them goes to 1.
    nc.fit(Vec{5, 5, 6, 6}.data(), 2, 2, {3, 3, 1, 2});
    EXPECT_EQ(nc.predict(Vec{0.1, 0.1, 5, 6}.data(), 2), (Labels{1, 3}));
}

TEST(MlDecomposition, PathsAndOrder) {
    // 10 rows of 4 columns and 1000 of 300 are below four rows per column and go the full path. At
    // 2000 x 300 the number of components decides: 2 is randomized, 100 is not.
    const struct {
        std::size_t n, d, k;
        dec::PcaPath path;
    } cases[] = {{100, 4, 2, dec::PcaPath::Covariance},
                 {10, 4, 2, dec::PcaPath::Full},
                 {2000, 300, 2, dec::PcaPath::Randomized},
                 {2000, 300, 100, dec::PcaPath::Covariance},
                 {1000, 300, 2, dec::PcaPath::Full}};
    for (const auto& c : cases) EXPECT_EQ(dec::choose_path(c.n, c.d, c.k), c.path) << c.n << "x" << c.d;

    // Equal values keep their index order, with -0.0 equal to 0.0, and NaN goes last instead of
    // upsetting the sort.
    EXPECT_EQ(dec::descending_order({1.0, NaN, 3.0, 1.0, -0.0, 0.0}), (std::vector<std::size_t>{2, 0, 3, 4, 5, 1}));

    // Identical rows: no variance, ratios 0 rather than a division by zero.
    dec::PCA flat;
    flat.fit(Vec(10 * 3, 2.0).data(), 10, 3);
    EXPECT_EQ(flat.explained_variance_ratio, (Vec{0.0, 0.0}));

    // The randomized path agrees with the exact one on clearly separated components.
    const std::size_t n = 2000, d = 300;
    Vec x = random_rows(n, d, 5);
    // Stretching columns 0 and 1 makes their variance about 1600 and 400 times that of the rest,
    // so the first two components must point almost along those axes.
    for (std::size_t r = 0; r < n; ++r) {
        x[r * d] *= 40.0;
        x[r * d + 1] *= 20.0;
    }
    dec::PCA fast, exact;
    fast.fit(x.data(), n, d);
    exact.n_components = 2;
    exact.fit(x.data(), n / 2 + 1, d);  // fewer than 4·d rows: the full path
    EXPECT_EQ(fast.path, dec::PcaPath::Randomized);
    EXPECT_EQ(exact.path, dec::PcaPath::Full);
    // The sign of a component is arbitrary, hence fabs. Index d + 1 is column 1 of the second
    // component.
    EXPECT_NEAR(std::fabs(fast.components[0]), 1.0, 1e-3);
    EXPECT_NEAR(std::fabs(exact.components[0]), 1.0, 1e-3);
    EXPECT_NEAR(std::fabs(fast.components[d + 1]), 1.0, 1e-3);
}

TEST(MlPieces, SumsCoverEveryRowOnce) {
    // No rows, a single one, one short of a full piece, and 17 full pieces with 368 rows left
    // over.
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{70000}}) {
        const double total = tarn::ml::linalg::pairwise_pieces(
            n, 4096, 16, 0.0,
            [](double& into, std::size_t b, std::size_t e) {
                for (std::size_t i = b; i < e; ++i) into += static_cast<double>(i);
            },
            [](double& into, const double& from) { into += from; });
        // The total stays far below 2^53, so the sum is exact in any order, and a row beyond row 0
        // that is skipped or counted twice changes it.
        EXPECT_EQ(total, n == 0 ? 0.0 : static_cast<double>(n) * static_cast<double>(n - 1) / 2.0) << n;
    }
}

}  // namespace
