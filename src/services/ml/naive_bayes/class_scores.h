// What the three naive Bayes models share: the class list and the rule that
// picks a class from per-class scores.
//
// Only classes with training rows get tables. A class whose label appears only
// past the training rows has a prior of 0, a log prior of −∞ and so a score of
// −∞ or NaN, which never wins; leaving it out keeps every answer and bounds
// the tables by the training rows, whatever the number of labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::naive_bayes {

// The multinomial and Bernoulli counts and sums are taken serially below this many training rows; from it,
// in runs of 4,096-row chunks on the worker pool, combined in a fixed
// pairwise tree (the same bits on any number of workers).
inline constexpr std::size_t PARALLEL_FIT_ROWS = 8192;
inline constexpr std::size_t FIT_CHUNK_ROWS = 4096;
inline constexpr std::size_t FIT_RUNS = 16;
inline constexpr std::size_t PARALLEL_PREDICT_ROWS = 512;

struct ClassIndex {
    std::vector<std::int32_t> classes;       // every label given, distinct, ascending
    std::vector<std::uint32_t> fitted;       // positions of the classes with training rows, ascending
    std::vector<std::uint32_t> slot_of_row;  // per training row, its class's place in `fitted`
};

// Classes of all `labels`, and the fitted ones of the first n.
ClassIndex index_classes(const std::vector<std::int32_t>& labels, std::size_t n);

// The label of the fitted class with the strictly largest score (`scores[j]`
// for fitted class j, in class order): ties go to the earlier class, NaN never
// wins, and when nothing beats −∞ the answer is the smallest class.
std::int32_t pick(const ClassIndex& index, const double* scores);

// Predicted labels of `rows` test rows: `score_row(r, scores)` fills one score
// per fitted class; rows go to the worker pool from `parallel_from` rows.
template <class ScoreRow>
std::vector<std::int32_t> predict_rows(const ClassIndex& index, std::size_t rows, std::size_t parallel_from,
                                       ScoreRow&& score_row);

// The counts of the training rows: `fill(partial, begin, end)` over all rows
// from `zero` below PARALLEL_FIT_ROWS, else over runs of FIT_CHUNK_ROWS-row
// chunks combined by `add(into, from)` in a fixed pairwise tree.
template <class Partial, class Fill, class Add>
Partial count_rows(std::size_t rows, const Partial& zero, Fill&& fill, Add&& add);

}  // namespace tarn::ml::naive_bayes

#include "services/ml/linalg/pieces.h"

namespace tarn::ml::naive_bayes {

template <class ScoreRow>
std::vector<std::int32_t> predict_rows(const ClassIndex& index, std::size_t rows, std::size_t parallel_from,
                                       ScoreRow&& score_row) {
    std::vector<std::int32_t> out(rows, 0);
    if (index.classes.empty()) return out;
    linalg::over_rows(rows, parallel_from, [&](std::size_t b, std::size_t e) {
        std::vector<double> scores(index.fitted.size());
        for (std::size_t r = b; r < e; ++r) {
            score_row(r, scores.data());
            out[r] = pick(index, scores.data());
        }
    });
    return out;
}

template <class Partial, class Fill, class Add>
Partial count_rows(std::size_t rows, const Partial& zero, Fill&& fill, Add&& add) {
    if (rows >= PARALLEL_FIT_ROWS) return linalg::pairwise_pieces(rows, FIT_CHUNK_ROWS, FIT_RUNS, zero, fill, add);
    Partial all = zero;
    fill(all, 0, rows);
    return all;
}

}  // namespace tarn::ml::naive_bayes
