// Logistic regression: a binary model (one weight per feature and an optional
// intercept, the logistic function) for two classes, a multinomial one (the
// softmax over per-class weights and intercepts) otherwise. Both minimise the
// mean log-loss plus an L2 penalty on the weights with the L-BFGS loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarn::ml::linear {

struct LogisticRegression {
    std::vector<double> coef;
    double intercept = 0.0;
    double c = 1.0;
    std::uint64_t max_iter = 100;
    double tol = 1e-4;
    bool fit_intercept = true;
    std::uint64_t n_iter = 0;
    std::vector<std::int32_t> classes;
    std::vector<std::vector<double>> multi_coef;
    std::vector<double> multi_intercept;

    // x: n rows of d values; y: at least n labels (all of them name the classes).
    void fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t d, const std::vector<std::int32_t>& y);
    void fit_binary_impl(const std::vector<double>& x, std::size_t n, std::size_t d,
                         const std::vector<std::int32_t>& y);
    void fit_multinomial_impl(const std::vector<double>& x, std::size_t n, std::size_t d,
                              const std::vector<std::int32_t>& y);
    static std::pair<std::vector<std::vector<double>>, std::vector<double>> unpack_multinomial(
        const std::vector<double>& w, std::size_t k, std::size_t d);
    std::vector<std::int32_t> predict(const std::vector<double>& x, std::size_t m, std::size_t d) const;
};

// σ(u) = 1 / (1 + e^−u) for u ≥ 0, e^u / (1 + e^u) otherwise.
double sigmoid(double u);

}  // namespace tarn::ml::linear
