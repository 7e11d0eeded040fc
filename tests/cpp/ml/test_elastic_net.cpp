#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "services/ml/linear/elastic_net.h"

namespace linear = tarn::ml::linear;

namespace {

TEST(MlElasticNet, SweepsRun) {
    struct Case {
        double tol;
        std::uint64_t max_iter;
        std::uint64_t sweeps;
    };
    // The worked example converges in two sweeps (the second changes nothing);
    // a tol of 0 runs every sweep; max_iter 0 runs none.
    // A tol of 0 with a huge max_iter ends at once once a sweep changes nothing.
    for (const Case& c : {Case{1e-4, 1000, 2}, Case{0.0, 9, 9}, Case{1e-4, 0, 0}, Case{0.0, 1ULL << 62, 1ULL << 62},
                          Case{-1.0, 1000000000000ULL, 1000000000000ULL}}) {
        linear::ElasticNet m;
        m.tol = c.tol;
        m.max_iter = c.max_iter;
        m.fit_resumable({1, 2, 3}, 3, 1, {2, 4, 6});
        EXPECT_EQ(m.n_iter, c.sweeps) << c.tol << " " << c.max_iter;
    }
}

TEST(MlElasticNet, Dot4KeepsItsGrouping) {
    // Elements 4m + k go to sum k, leftovers to sum 0: the 1s are lost against 1e16 in s0.
    const std::vector<double> a = {1e16, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::vector<double> ones(9, 1.0);
    EXPECT_EQ(linear::dot4(a.data(), ones.data(), 9), 1e16);
    const std::vector<double> b = {1, 2, 3, 4, 5};
    EXPECT_EQ(linear::dot4(b.data(), b.data(), 5), 55.0);
}

}  // namespace
