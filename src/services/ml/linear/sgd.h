// Linear models trained by stochastic gradient descent: a classifier with four
// margin losses (two classes directly, more one-vs-rest) and a squared-error
// regressor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::linear {

enum class SGDLoss : std::uint8_t { Hinge = 0, LogLoss = 1, ModifiedHuber = 2, SquaredHinge = 3 };

struct BinaryResult {
    std::vector<double> w;
    double b = 0.0;
    std::uint64_t epochs = 0;
};

// One two-class problem: targets +1 or −1 per row (only the first n read).
// Needs n ≥ 1 and n·d values in x.
BinaryResult train_one_binary(const std::vector<double>& x, std::size_t n, std::size_t d,
                              const std::vector<double>& targets, double alpha, double tol, double eta0, SGDLoss loss,
                              std::uint64_t max_iter, bool fit_intercept, std::uint64_t seed);

inline constexpr std::uint64_t SGD_SEED = 0xDEADBEEFCAFEULL;
inline constexpr std::uint64_t SGD_SEED_STEP = 0x9E3779B97F4A7C15ULL;

struct SGDClassifier {
    std::vector<double> coef;
    double intercept = 0.0;
    std::vector<std::vector<double>> multi_coef;
    std::vector<double> multi_intercept;
    double alpha = 1e-4;
    std::uint64_t max_iter = 1000;
    double tol = 1e-3;
    SGDLoss loss = SGDLoss::Hinge;
    double learning_rate = 1.0;
    bool fit_intercept = true;
    std::uint64_t n_iter = 0;
    std::vector<std::int32_t> classes;

    void fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t d,
                       const std::vector<std::int32_t>& labels);
    std::vector<std::int32_t> predict(const std::vector<double>& x, std::size_t m, std::size_t d) const;
};

struct SGDRegressor {
    std::vector<double> coef;
    double intercept = 0.0;
    double alpha = 1e-4;
    std::uint64_t max_iter = 1000;
    double tol = 1e-3;
    double learning_rate = 0.01;
    bool fit_intercept = true;
    std::uint64_t n_iter = 0;

    void fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t d, const std::vector<double>& targets);
    std::vector<double> predict(const std::vector<double>& x, std::size_t m, std::size_t d) const;
};

}  // namespace tarn::ml::linear
