#include <gtest/gtest.h>

#include <vector>

#include "services/ml/linear/lbfgs.h"

namespace linear = tarn::ml::linear;

namespace {

// f(v) = ½·v·v − b·v, gradient v − b; counts its evaluations.
struct Quadratic {
    std::vector<double> b;
    int full_calls = 0, trials = 0, gradients = 0;
    double value(const std::vector<double>& v) const {
        double f = 0;
        for (std::size_t j = 0; j < v.size(); ++j) f += 0.5 * v[j] * v[j] - b[j] * v[j];
        return f;
    }
    void grad(const std::vector<double>& v, std::vector<double>& g) const {
        g.resize(v.size());
        for (std::size_t j = 0; j < v.size(); ++j) g[j] = v[j] - b[j];
    }
    double full(const std::vector<double>& v, std::vector<double>& g) {
        ++full_calls;
        grad(v, g);
        return value(v);
    }
    double trial(const std::vector<double>& v) {
        ++trials;
        return value(v);
    }
    void trial_gradient(const std::vector<double>& v, std::vector<double>& g) {
        ++gradients;
        grad(v, g);
    }
};

TEST(MlLbfgs, QuadraticWorkedExample) {
    Quadratic q{{1, 2}};
    const linear::LbfgsResult r = linear::lbfgs_minimise(q, 2, 100, 1e-4);
    EXPECT_EQ(r.w, (std::vector<double>{1, 2}));
    EXPECT_EQ(r.count, 2u);  // the unit step, then the gradient test
    EXPECT_EQ(q.full_calls, 1);
    EXPECT_EQ(q.trials, 1);
    EXPECT_EQ(q.gradients, 1);
}

TEST(MlLbfgs, CapsAndEmptyProblems) {
    struct Case {
        std::size_t params;
        std::uint64_t max_iter;
        double tol;
        std::uint64_t count;
    };
    for (const Case& c : {Case{2, 0, 1e-4, 0}, Case{0, 100, 1e-4, 1}, Case{2, 1, 1e-4, 1}}) {
        Quadratic q{{1, 2}};
        q.b.resize(c.params);
        const linear::LbfgsResult r = linear::lbfgs_minimise(q, c.params, c.max_iter, c.tol);
        EXPECT_EQ(r.count, c.count) << c.params << " " << c.max_iter;
        if (c.max_iter == 0) EXPECT_EQ(r.w, (std::vector<double>{0, 0}));
    }
}

TEST(MlLbfgs, MemoryKeepsTenPairsWithPositiveCurvature) {
    linear::LbfgsMemory m;
    for (int i = 1; i <= 11; ++i) m.offer({double(i)}, {1.0});
    ASSERT_EQ(m.rho.size(), 10u);
    EXPECT_EQ(m.s.front()[0], 2.0);  // the eleventh pushed out the first
    EXPECT_EQ(m.rho.back(), 1.0 / 11);
    m.offer({1e-15}, {1.0});  // s·y of exactly 1e-15 is not kept
    EXPECT_EQ(m.s.back()[0], 11.0);

    // With an empty memory the direction is the gradient itself; one pair s = y = (1, 2)
    // gives γ = 1 and the identity again.
    const std::vector<double> g = {3, -1};
    EXPECT_EQ(linear::lbfgs_direction(g, {}, {}, {}), g);
    const std::vector<double> r = linear::lbfgs_direction(g, {{1, 2}}, {{1, 2}}, {0.2});
    EXPECT_NEAR(r[0], 3, 1e-15);
    EXPECT_NEAR(r[1], -1, 1e-15);
}

}  // namespace
