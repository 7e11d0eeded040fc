#include "services/ml/model_selection/grid_search.h"

#include <limits>

#include "kit/numfmt.h"
#include "services/ml/model_selection/cross_val.h"

namespace tarn::ml::model_selection::grid_search {

namespace {

constexpr std::uint64_t KEPT_COPIES_BELOW = std::uint64_t{1} << 28;

// The regression fold score, the model fitted from the fold's prepared
// equations: the same bits as a fit from scratch.
double score(const FoldData& f, double alpha) {
    return cross_val::ridge_fold_score(f.train_x, f.n_train, f.train_y, f.test_x, f.n_test, f.test_y, f.p, alpha,
                                       &f.equations);
}

}  // namespace

FoldData fold_data(const std::vector<double>& x, std::size_t p, const std::vector<double>& y, const split::Fold& fold) {
    FoldData f;
    f.train_x = cross_val::copy_rows(x, p, fold.train);
    f.test_x = cross_val::copy_rows(x, p, fold.test);
    f.train_y = cross_val::copy_at(y, fold.train);
    f.test_y = cross_val::copy_at(y, fold.test);
    f.n_train = fold.train.size();
    f.n_test = fold.test.size();
    f.p = p;
    f.equations = linear::normal_equations(f.train_x, f.n_train, p, f.train_y, true);
    return f;
}

Best search(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y, std::uint64_t k,
            std::uint64_t seed, const std::vector<double>& alphas) {
    Best best{alphas.front(), -std::numeric_limits<double>::infinity()};
    if (n == 0) {
        // Every fold is empty and scores 0.0, so each mean is 0.0 (k folds)
        // or 0 / 0 (no fold), whatever the alpha: the first one answers.
        if (k > 0) best.score = 0.0;
        return best;
    }
    const std::vector<std::uint64_t> order = split::shuffled_order(n, seed);
    const bool kept = kit::sat_mul_u64(kit::sat_mul_u64(k, n), p + 1) < KEPT_COPIES_BELOW;
    std::vector<FoldData> folds;
    if (kept)
        for (std::uint64_t i = 0; i < k; ++i) folds.push_back(fold_data(x, p, y, split::fold_of(order, k, i)));
    for (double alpha : alphas) {
        double sum = 0.0;
        for (std::uint64_t i = 0; i < k; ++i)
            sum += kept ? score(folds[i], alpha) : score(fold_data(x, p, y, split::fold_of(order, k, i)), alpha);
        const double mean = sum / static_cast<double>(k);
        if (mean > best.score) {
            best.score = mean;
            best.alpha = alpha;
        }
    }
    return best;
}

}  // namespace tarn::ml::model_selection::grid_search
