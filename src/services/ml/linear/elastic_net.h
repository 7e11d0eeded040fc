// Linear regression with a combined L1 and L2 penalty, fitted by cyclic
// coordinate descent on a feature-major working copy; lasso is its case
// l1_ratio = 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::linear {

struct ElasticNet {
    std::vector<double> coef;
    double intercept = 0.0;
    double alpha = 1.0;
    double l1_ratio = 0.5;
    std::uint64_t max_iter = 1000;
    double tol = 1e-4;
    bool fit_intercept = true;
    std::uint64_t n_iter = 0;

    // x: n rows of p values, row-major; y: at least n labels. Starts from zero
    // coefficients on every call.
    void fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y);
};

// Σ a[i]·b[i] in four partial sums (element 4m + k to sum k, leftovers to sum
// 0), combined as ((s0 + s1) + s2) + s3.
double dot4(const double* a, const double* b, std::size_t n);

// Gram mode serves tall, narrow data: at most this many features ...
inline constexpr std::size_t GRAM_MAX_FEATURES = 256;
// ... and at least this many cells.
inline constexpr std::size_t GRAM_MIN_CELLS = 200000;

}  // namespace tarn::ml::linear
