/*
 * Fits a ridge model to the training rows of one call and answers the mean and spread of its
 * permutation importances as JSON text. The request is parsed first, then its options and either
 * integer labels or float targets are read, and the shape checks must pass before any fit. The
 * importances are taken on the same rows the model was fitted on. A `Refused` thrown by the
 * readers passes through to the caller, while the shape checks here return their refusal text
 * directly.
 */
#include "services/ml/bindings/importance.h"

#include <vector>

#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/linear/ridge.h"
#include "services/ml/model_selection/permutation.h"

namespace tarn::ml::importance_entries {

namespace permutation = model_selection::permutation;

std::string ml_permutation_importance(const helpers::Call& request) {
    constexpr std::string_view ENTRY = "ml_permutation_importance";
    // The default copying mode matters: the code below reads `x_train` itself, which stays empty
    // when rows are taken in place.
    const helpers::MlInput in = helpers::ml_parse(request);
    const helpers::RecordOptions options(ENTRY, in.request);
    const std::uint64_t n_repeats = options.count("n_repeats");
    const std::uint64_t seed = options.count("seed");
    const bool classification = options.flag("classification");
    const double alpha = options.number("alpha");
    std::vector<std::int32_t> labels;
    std::vector<double> targets;
    // The call goes along with the parsed value because a record's labels are left out of
    // `in.request`.
    if (classification) labels = helpers::yi(request, in.request);
    else targets = helpers::yf(request, in.request);
    const std::size_t given = classification ? labels.size() : targets.size();
    // Rows of lengths 3, 3 and 2 hold 8 values, yet a 3 × 3 fit would read 9.
    if (in.n_train > 0 && !in.train_even) return helpers::refusal(ENTRY, "training rows of unequal length");
    // Without any target nothing is fitted; some, but fewer than the rows,
    // cannot be fitted.
    if (given > 0 && given < in.n_train)
        return helpers::refusal(
            ENTRY, classification ? "fewer labels than training rows" : "fewer targets than training rows");

    // Zero columns skips both model branches, so `result` stays empty and both lists are written
    // from empty vectors.
    const std::size_t columns = in.n_train > 0 ? in.n_features : 0;
    const permutation::Task task{in.x_train, in.n_train, columns, n_repeats, seed};
    std::vector<permutation::Importance> result;
    if (columns == 0) {
    } else if (classification) {
        linear::RidgeClassifier model;
        model.ridge.alpha = alpha;
        model.ridge.fit_intercept = true;
        if (!labels.empty()) model.fit(in.x_train, in.n_train, columns, labels);
        result = permutation::importances_cls(model, task, labels);
    } else {
        linear::Ridge model;
        model.alpha = alpha;
        model.fit_intercept = true;
        if (!targets.empty()) model.fit(in.x_train, in.n_train, columns, targets);
        result = permutation::importances_reg(model, task, targets);
    }
    // Filled in one pass, so the same position in both lists belongs to the same importance.
    std::vector<double> means, stds;
    for (const permutation::Importance& i : result) {
        means.push_back(i.mean);
        stds.push_back(i.std);
    }
    std::string out = "{\"importances_mean\":";
    helpers::put_list(out, means);
    out += ",\"importances_std\":";
    helpers::put_list(out, stds);
    out += "}";
    return out;
}

}  // namespace tarn::ml::importance_entries
