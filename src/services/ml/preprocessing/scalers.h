// The four column-wise scalers. Each learns per-column statistics from a
// training matrix (`fit`) and applies them to a matrix with the same columns
// (`transform`). Matrices are flat row-major sequences with their row and
// column counts; a fit's matrix must be rectangular and a transformed one must
// have the fitted column count (the entries refuse anything else before a
// model sees it). From 50,000 rows the work runs on the worker pool in fixed
// chunks whose partial results are combined in chunk order, so the bits never
// depend on the thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "kit/large_buffer.h"

namespace tarn::ml::preprocessing {

struct StandardScaler {
    std::vector<double> mean;
    std::vector<double> scale;  // standard deviation, at least 1e-15
    std::vector<double> m2;     // scale² × rows
    std::vector<double> inv_scale;
    std::uint64_t n_samples_seen = 0;
    std::size_t n_features = 0;
    bool with_mean = true;
    bool with_std = true;

    void fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) const;
};

struct MinMaxScaler {
    std::vector<double> min;
    std::vector<double> range;  // max − min, at least 1e-15
    std::vector<double> max;
    std::pair<double, double> feature_range{0.0, 1.0};
    std::uint64_t n_samples_seen = 0;
    std::size_t n_features = 0;

    void fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols);
    // No clipping: values outside the training range map outside the target.
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) const;
};

struct RobustScaler {
    std::vector<double> center;                            // the median
    std::vector<double> scale;                             // the inter-quantile range, at least 1e-15
    std::pair<double, double> quantile_range{25.0, 75.0};  // percent
    bool with_centering = true;
    bool with_scaling = true;
    std::size_t n_features = 0;

    void fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) const;
};

struct MaxAbsScaler {
    std::vector<double> max_abs;  // 1.0 where the largest magnitude is below 1e-15
    std::uint64_t n_samples_seen = 0;
    std::size_t n_features = 0;

    void fit(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols);
    kit::UnwrittenDoubles transform(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols) const;
};

// From this many rows the fits and transforms above run in pooled chunks.
inline constexpr std::size_t POOLED_FROM_ROWS = 50'000;

// A row-major matrix as its columns one after another (column j at
// j × n_rows), copied in pooled row chunks from 50,000 rows.
kit::UnwrittenDoubles columns_of(const std::vector<double>& x, std::size_t n_rows, std::size_t n_cols);

}  // namespace tarn::ml::preprocessing
