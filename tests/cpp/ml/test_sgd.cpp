#include <gtest/gtest.h>

#include <vector>

#include "services/ml/linear/sgd.h"

namespace linear = tarn::ml::linear;

namespace {

TEST(MlSgd, EpochsOfTheStopRule) {
    const std::vector<double> x = {0, 1, 2, 3};
    const std::vector<double> t = {-1, -1, 1, 1};
    struct Case {
        double eta0;
        double tol;
        std::uint64_t max_iter;
        std::uint64_t epochs;
    };
    // eta0 0 learns nothing: one improvement from the starting best, then five
    // stalled epochs; fewer when max_iter is smaller; none with max_iter 0.
    for (const Case& c :
         {Case{0.0, 1e-3, 1000, 6}, Case{0.0, 1e-3, 4, 4}, Case{0.0, 1e-3, 0, 0}, Case{0.0, 2.0, 1000, 1}}) {
        const linear::BinaryResult r =
            linear::train_one_binary(x, 4, 1, t, 1e-4, c.tol, c.eta0, linear::SGDLoss::Hinge, c.max_iter, true, 1);
        EXPECT_EQ(r.epochs, c.epochs) << c.eta0 << " " << c.tol << " " << c.max_iter;
        EXPECT_EQ(r.w, std::vector<double>{0.0});
        EXPECT_EQ(r.b, 0.0);
    }
}

TEST(MlSgd, FirstRowsOfHingeByHand) {
    // One row, one epoch: f = 0, z = 0 < 1, g = −y; w ← w − (α·w + g·x)·η, b ← b − g·η.
    const linear::BinaryResult r =
        linear::train_one_binary({2.0}, 1, 1, {1.0}, 0.5, 1e-3, 0.25, linear::SGDLoss::Hinge, 1, true, 1);
    EXPECT_EQ(r.w, std::vector<double>{0.5});
    EXPECT_EQ(r.b, 0.25);
}

TEST(MlSgd, RegressorWithoutFeaturesLearnsTheIntercept) {
    linear::SGDRegressor m;
    m.learning_rate = 0.1;
    m.tol = 1e-12;
    m.fit_resumable({}, 3, 0, {2, 2, 2});
    EXPECT_NEAR(m.intercept, 2.0, 1e-6);
    EXPECT_EQ(m.predict({}, 2, 0), (std::vector<double>{m.intercept, m.intercept}));
}

}  // namespace
