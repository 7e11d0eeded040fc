// The five column-wise transformers behind `ml_fit_transform`: each is built
// from its settings, learns per-column parameters in `fit` and returns a new
// matrix from `transform`. Matrices are flat row-major with their row and
// column counts. None fails: zero rows or zero columns give a result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/large_buffer.h"

namespace tarn::ml::preprocessing {

// Fills missing values (NaN and the infinities) column by column: "mean",
// "median" or "most_frequent" of the other values (0.0 when there are none),
// any other strategy the fixed `fill_value`.
struct SimpleImputer {
    std::string strategy = "mean";
    double fill_value = 0.0;
    std::vector<double> statistics;

    void fit(const std::vector<double>& x, std::size_t rows, std::size_t cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t rows, std::size_t cols) const;
};

// Replaces values by bin numbers: edges at quantiles of the column
// ("quantile") or equally spaced (any other strategy).
struct KBinsDiscretizer {
    std::uint64_t n_bins = 5;
    std::string strategy = "quantile";
    std::vector<std::vector<double>> bin_edges;  // n_bins + 1 ascending edges per column

    void fit(const std::vector<double>& x, std::size_t rows, std::size_t cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t rows, std::size_t cols) const;
};

// One power exponent per column ("yeo-johnson" or "box-cox"), the one of 41
// candidates from -2 to 2 whose transformed column has the smallest variance.
// The result is not standardised.
struct PowerTransformer {
    std::string method = "yeo-johnson";
    std::vector<double> lambdas;

    void fit(const std::vector<double>& x, std::size_t rows, std::size_t cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t rows, std::size_t cols) const;
    double transform_value(double x, double lambda) const;
};

// Each value's share of the stored quantiles at or below it ("uniform"), or
// the standard normal score of that share ("normal").
struct QuantileTransformer {
    std::uint64_t n_quantiles = 1000;
    std::string output_distribution = "uniform";
    std::vector<std::vector<double>> quantiles;  // n_quantiles ascending values per column

    void fit(const std::vector<double>& x, std::size_t rows, std::size_t cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t rows, std::size_t cols) const;
};

// Products of columns up to `degree`: the constant first (with the bias), then
// each total degree in turn, its column multisets in lexicographic order.
struct PolynomialFeatures {
    std::uint64_t degree = 2;
    bool interaction_only = false;
    bool include_bias = true;
    std::size_t n_input_features = 0;
    std::vector<std::vector<std::uint32_t>> powers;  // one exponent per input column, per term

    void fit(const std::vector<double>& x, std::size_t rows, std::size_t cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t rows, std::size_t cols) const;
};

// The number of terms `PolynomialFeatures` makes from `cols` columns, held at
// `cap` + 1 when there would be more.
std::uint64_t polynomial_terms(std::uint64_t cols, std::uint64_t degree, bool interaction_only, bool include_bias,
                               std::uint64_t cap);

// The standard normal quantile of p by Acklam's rational approximation,
// without a refinement step.
double normal_quantile(double p);

}  // namespace tarn::ml::preprocessing
