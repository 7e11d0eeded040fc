// Linear models fitted by the normal equations: least squares and ridge
// regression (an L2 penalty on the coefficients, never on the intercept), and
// the ridge classifier built on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::linear {

// The normal equations of one training set before any penalty: XᵀX and Xᵀy,
// centred when the intercept is fitted, with the means. A ridge fit is these
// equations solved with its penalty; a search over penalties prepares them
// once per training set and gets the bits of a fit from scratch for each.
struct NormalEquations {
    std::vector<double> g;  // p × p, symmetric
    std::vector<double> b;
    std::vector<double> x_mean;  // empty without the intercept
    double y_mean = 0.0;
    std::size_t n = 0;
    std::size_t p = 0;
    bool fit_intercept = true;
};

// x holds at least n·p values, y at least n.
NormalEquations normal_equations(const std::vector<double>& x, std::size_t n, std::size_t p,
                                 const std::vector<double>& y, bool fit_intercept);

struct Ridge {
    std::vector<double> coef;
    double intercept = 0.0;
    double alpha = 1.0;
    bool fit_intercept = true;

    // x holds at least n·p values, y at least n. Writes a notice to standard
    // error when the normal equations cannot be factorised (QR fallback).
    void fit(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y);
    // `fit` on the set whose equations `e` are (with this model's
    // `fit_intercept`); x and y serve the least-squares fallback.
    void fit_prepared(const NormalEquations& e, const std::vector<double>& x, const std::vector<double>& y);
    std::vector<double> predict(const std::vector<double>& x, std::size_t n, std::size_t p) const;
};

struct LinearRegression {
    std::vector<double> coef;
    double intercept = 0.0;
    bool fit_intercept = true;

    void fit(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y);
    std::vector<double> predict(const std::vector<double>& x, std::size_t n, std::size_t p) const;
};

struct RidgeClassifier {
    Ridge ridge;
    std::vector<std::int32_t> classes;
    std::vector<std::vector<double>> coefs;
    std::vector<double> intercepts;

    // Every label takes part in the classes; the first n in the fit.
    void fit(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& y);
    std::vector<std::int32_t> predict(const std::vector<double>& x, std::size_t n, std::size_t p) const;
};

// From this many rows on the Gram accumulation runs in pooled chunks.
inline constexpr std::size_t CHUNKED_FROM_ROWS = 1024;
inline constexpr std::size_t GRAM_CHUNK_ROWS = 2048;

// The upper triangle of XᵀX (p×p) and Xᵀy over the first n raw rows, serial
// below CHUNKED_FROM_ROWS rows and in pooled chunks combined in chunk order
// from there on.
void gram_and_rhs(const double* x, std::size_t n, std::size_t p, const double* y, std::vector<double>& g,
                  std::vector<double>& b);

}  // namespace tarn::ml::linear
