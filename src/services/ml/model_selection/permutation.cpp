#include "services/ml/model_selection/permutation.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/worker_pool.h"
#include "services/ml/generators.h"
#include "services/ml/metrics/regression.h"
#include "services/ml/model_selection/split.h"

namespace tarn::ml::model_selection::permutation {

namespace worker_pool = core::worker_pool;

namespace {

constexpr std::uint64_t STREAM_STEP = 0x9E3779B97F4A7C15ULL;
// Rows predicted at once: a shuffled copy of the matrix is never made whole,
// only this many of its rows at a time, each exactly as the copy would hold it.
constexpr std::size_t BLOCK_ROWS = 1024;

// The model's predictions for the matrix with column j replaced by `column`
// (or unchanged when `column` is empty), row by row as on a full copy.
template <class Model, class Out>
std::vector<Out> predict_with(const Model& model, const Task& t, std::size_t j, std::span<const double> column) {
    std::vector<Out> out;
    out.reserve(t.n_rows);
    std::vector<double> block;
    for (std::size_t b = 0; b < t.n_rows; b += BLOCK_ROWS) {
        const std::size_t rows = std::min(BLOCK_ROWS, t.n_rows - b);
        block.assign(t.x.begin() + static_cast<std::ptrdiff_t>(b * t.n_cols),
                     t.x.begin() + static_cast<std::ptrdiff_t>((b + rows) * t.n_cols));
        if (!column.empty())
            for (std::size_t r = 0; r < rows; ++r) block[r * t.n_cols + j] = column[b + r];
        const std::vector<Out> part = model.predict(block, rows, t.n_cols);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

double accuracy(const std::vector<std::int32_t>& predicted, const std::vector<std::int32_t>& labels, std::size_t m) {
    if (m == 0) return 0.0;
    std::size_t equal = 0;
    for (std::size_t i = 0; i < m; ++i) equal += predicted[i] == labels[i];
    return static_cast<double>(equal) / static_cast<double>(m);
}

// mean and population deviation of the drops; NaN for both without repeats.
Importance summarise(const std::vector<double>& drops) {
    const double n = static_cast<double>(drops.size());
    double sum = 0.0;
    for (double d : drops) sum += d;
    const double mean = sum / n;
    double squares = 0.0;
    for (double d : drops) squares += (d - mean) * (d - mean);
    return {mean, std::sqrt(squares / n)};
}

// The drops of column j over the repeats; `score(column)` scores the matrix
// with column j replaced.
template <class Score>
Importance column_importance(const Task& t, std::size_t j, double baseline, Score score) {
    if (t.n_rows <= 1) {
        // Nothing moves: every drop is the baseline against itself.
        const double d = baseline - baseline;
        return t.n_repeats == 0 ? summarise({}) : Importance{d, std::sqrt((d - d) * (d - d))};
    }
    std::vector<double> original(t.n_rows);
    for (std::size_t r = 0; r < t.n_rows; ++r) original[r] = t.x[r * t.n_cols + j];
    std::vector<double> drops, shuffled;
    for (std::uint64_t r = 0; r < t.n_repeats; ++r) {
        MixGenerator g(static_cast<std::uint64_t>(j) * STREAM_STEP + t.seed + r);
        shuffled = original;
        split::shuffle(std::span(shuffled), g);
        drops.push_back(baseline - score(std::span<const double>(shuffled)));
    }
    return summarise(drops);
}

template <class F>
std::vector<Importance> each_column(const Task& t, F importance) {
    std::vector<Importance> out(t.n_cols);
    worker_pool::for_each_chunk(t.n_cols, 1, [&](std::size_t, std::size_t j, std::size_t) { out[j] = importance(j); });
    return out;
}

// Without targets every score is 0.0: each drop is 0.0.
std::vector<Importance> unscored(const Task& t) {
    const double zero_over = 0.0 / static_cast<double>(t.n_repeats);
    return std::vector<Importance>(t.n_cols, Importance{zero_over, std::sqrt(zero_over)});
}

}  // namespace

double score_reg(const linear::Ridge& model, const Task& t, const std::vector<double>& y) {
    return metrics::regression::r2(y, predict_with<linear::Ridge, double>(model, t, 0, {}));
}

double score_cls(const linear::RidgeClassifier& model, const Task& t, const std::vector<std::int32_t>& labels) {
    const auto predicted = predict_with<linear::RidgeClassifier, std::int32_t>(model, t, 0, {});
    return accuracy(predicted, labels, std::min(t.n_rows, labels.size()));
}

Importance permutation_importance_reg(const linear::Ridge& model, const Task& t, const std::vector<double>& y,
                                      double baseline, std::size_t j) {
    return column_importance(t, j, baseline, [&](std::span<const double> column) {
        return metrics::regression::r2(y, predict_with<linear::Ridge, double>(model, t, j, column));
    });
}

Importance permutation_importance_cls(const linear::RidgeClassifier& model, const Task& t,
                                      const std::vector<std::int32_t>& labels, double baseline, std::size_t j) {
    const std::size_t m = std::min(t.n_rows, labels.size());
    return column_importance(t, j, baseline, [&](std::span<const double> column) {
        return accuracy(predict_with<linear::RidgeClassifier, std::int32_t>(model, t, j, column), labels, m);
    });
}

std::vector<Importance> importances_reg(const linear::Ridge& model, const Task& t, const std::vector<double>& y) {
    if (y.empty()) return unscored(t);
    const double baseline = score_reg(model, t, y);
    return each_column(t, [&](std::size_t j) { return permutation_importance_reg(model, t, y, baseline, j); });
}

std::vector<Importance> importances_cls(const linear::RidgeClassifier& model, const Task& t,
                                        const std::vector<std::int32_t>& labels) {
    if (labels.empty()) return unscored(t);
    const double baseline = score_cls(model, t, labels);
    return each_column(t, [&](std::size_t j) { return permutation_importance_cls(model, t, labels, baseline, j); });
}

}  // namespace tarn::ml::model_selection::permutation
