// The search for the best ridge penalty: every alpha of a list scored by the
// mean of its regression fold scores over one k-fold split.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ml/linear/ridge.h"
#include "services/ml/model_selection/split.h"

namespace tarn::ml::model_selection::grid_search {

// One fold's rows and targets, copied once and reused for every alpha, with
// the normal equations of its training rows, which no alpha changes.
struct FoldData {
    std::vector<double> train_x;
    std::vector<double> test_x;
    std::vector<double> train_y;
    std::vector<double> test_y;
    std::size_t n_train = 0;
    std::size_t n_test = 0;
    std::size_t p = 0;
    linear::NormalEquations equations;
};

FoldData fold_data(const std::vector<double>& x, std::size_t p, const std::vector<double>& y, const split::Fold& fold);

struct Best {
    double alpha;
    double score;
};

// The first alpha with the strictly highest mean fold score (a NaN mean never
// wins; with none winning the first alpha and -inf). `alphas` is not empty.
// Fold copies are kept while all of them hold fewer than 2^28 numbers and
// made again for each use past that (the same numbers either way).
Best search(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y, std::uint64_t k,
            std::uint64_t seed, const std::vector<double>& alphas);

}  // namespace tarn::ml::model_selection::grid_search
