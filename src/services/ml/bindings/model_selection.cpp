/*
 * Splits rows into folds and scores ridge models over them. The split entry writes the row indices
 * of each fold straight into the answer, while the other two pass the training rows with k and the
 * seed to the cross-validation or grid search code and report its scores. Sizes and counts are
 * checked before that work begins, because they come from the request and decide how much is
 * computed. A broken limit becomes a refusal that names the entry and the reason.
 */
#include "services/ml/bindings/model_selection.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "kit/numfmt.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/model_selection/cross_val.h"
#include "services/ml/model_selection/grid_search.h"
#include "services/ml/model_selection/split.h"

namespace tarn::ml::model_selection_entries {

namespace {

namespace split = model_selection::split;
namespace cross_val = model_selection::cross_val;

// Answers (folds, scores) stay below this many numbers.
constexpr std::uint64_t ANSWER_LIMIT = std::uint64_t{1} << 28;

// The indices of the parts, one list, without brackets.
void put_indices(std::string& out, std::initializer_list<std::span<const std::uint64_t>> parts) {
    // Declared outside both loops so that the comma rule runs across the parts: the parts {0,1},
    // {} and {4} give 0,1,4, with no stray comma for the empty one.
    bool first = true;
    for (std::span<const std::uint64_t> part : parts)
        for (std::uint64_t i : part) {
            if (!first) out.push_back(',');
            first = false;
            kit::put_uint(out, i);
        }
}

// The training side may come in several pieces, which are written as one list. This lets a caller
// pass what lies before and after the test rows without joining them first.
void put_fold(std::string& out, std::span<const std::uint64_t> test,
              std::initializer_list<std::span<const std::uint64_t>> train) {
    out += "{\"test\":[";
    put_indices(out, {test});
    out += "],\"train\":[";
    put_indices(out, train);
    out += "]}";
}

// Why a call breaks the limits of the fold fits, or nothing.
std::optional<std::string> broken_limits(const helpers::MlInput& in, std::size_t targets, bool labels, std::uint64_t k,
                                         bool classification) {
    // The checks run in order and the first one broken gives the reason. Without training rows and
    // without classification, any k passes.
    if (in.n_train > 0 && !in.train_even) return "training rows of unequal length";
    // Surplus targets are accepted: ten rows with nine targets are refused, ten rows with eleven
    // are not.
    if (targets < in.n_train) return labels ? "fewer labels than training rows" : "fewer targets than training rows";
    if (classification && k >= 1 && in.n_train == 0) return "classification without training rows";
    // One fold would test every row and leave none to fit on, and more folds than rows cannot each
    // have a test row. With five rows, k may be 0 or 2 to 5. Zero passes because no fold is fitted
    // at all.
    if (in.n_train > 0 && k >= 1 && (k < 2 || k > in.n_train)) return "a fold without training rows";
    return std::nullopt;
}

}  // namespace

std::string ml_kfold_split(const helpers::Call& request) {
    constexpr std::string_view ENTRY = "ml_kfold_split";
    const json::Value v = helpers::parse_call(request);
    const helpers::RecordOptions options(ENTRY, v);
    const std::uint64_t k = options.count("k");
    const std::uint64_t seed = options.count("seed");
    std::string out = "[";
    if (options.flag("stratified")) {
        const std::vector<std::int32_t> labels = helpers::yi(request, v);
        // A fold lists each index once, under test or train, so the answer holds about k times the
        // number of labels. The added 1 makes folds count even when there are no labels. A plain
        // product could wrap round to a small number and pass the test.
        if (kit::sat_mul_u64(k, kit::sat_add_u64(labels.size(), 1)) > ANSWER_LIMIT)
            return helpers::refusal(ENTRY, "k too large");
        // The test lists are built once for all folds; each fold is then put together from them by
        // its number.
        const std::vector<std::vector<std::uint64_t>> tests = split::stratified_tests(labels, k, seed);
        for (std::uint64_t i = 0; i < k; ++i) {
            if (i > 0) out.push_back(',');
            const split::Fold f = split::stratified_fold(tests, i);
            put_fold(out, f.test, {f.train});
        }
    } else {
        // Read only for the plain split, since a stratified one takes its row count from the
        // labels.
        const std::uint64_t n = options.count("n");
        // Must come before the next test: it keeps n + 1 from wrapping to 0, which would let any k
        // through.
        if (n > ANSWER_LIMIT) return helpers::refusal(ENTRY, "n too large");
        if (kit::sat_mul_u64(k, n + 1) > ANSWER_LIMIT) return helpers::refusal(ENTRY, "k too large");
        // Each fold written straight from the shuffled order.
        const std::vector<std::uint64_t> order = split::shuffled_order(n, seed);
        const std::span<const std::uint64_t> all(order);
        for (std::uint64_t i = 0; i < k; ++i) {
            if (i > 0) out.push_back(',');
            // The run is half-open and counts places in the shuffled order, not row numbers. With
            // n = 5 and a run from 2 to 4, the rows at places 2 and 3 are tested, and those at 0,
            // 1 and 4 are trained on.
            const split::Run run = split::test_run(n, k, i);
            put_fold(out, all.subspan(run.begin, run.end - run.begin), {all.first(run.begin), all.subspan(run.end)});
        }
    }
    out.push_back(']');
    return out;
}

std::string ml_cross_val_score(const helpers::Call& request) {
    constexpr std::string_view ENTRY = "ml_cross_val_score";
    const helpers::MlInput in = helpers::ml_parse(request);
    const helpers::RecordOptions options(ENTRY, in.request);
    const std::uint64_t k = options.count("k");
    const std::uint64_t seed = options.count("seed");
    const bool classification = options.flag("classification");
    // Only one of these lists is filled, as classification decides, and given below takes its
    // length from that one.
    std::vector<std::int32_t> labels;
    std::vector<double> targets;
    if (classification) labels = helpers::yi(request, in.request);
    else targets = helpers::yf(request, in.request);
    const double alpha = options.number("alpha");
    const std::size_t given = classification ? labels.size() : targets.size();
    if (auto broken = broken_limits(in, given, classification, k, classification))
        return helpers::refusal(ENTRY, *broken);
    // Matters when there are no training rows, because broken_limits then sets no upper bound on k
    // for a regression.
    if (k > ANSWER_LIMIT) return helpers::refusal(ENTRY, "k too large");

    const std::vector<double> scores =
        classification ? cross_val::fold_scores_cls(in.x_train, in.n_train, in.n_features, labels, k, seed, alpha)
                       : cross_val::fold_scores_reg(in.x_train, in.n_train, in.n_features, targets, k, seed, alpha);
    // Adding to -0.0 leaves any first score as it is, including -0.0, whereas a start at 0.0 would
    // turn that into +0.0.
    double sum = -0.0;
    for (double s : scores) sum += s;
    std::string out = "{\"scores\":";
    helpers::put_list(out, scores);
    out += ",\"mean\":";
    // Scores 0.5 and 0.7 with k = 2 give the mean 0.6. The lower bound of 1 avoids dividing by
    // zero when k is 0.
    helpers::put_plain(out, sum / static_cast<double>(std::max<std::uint64_t>(k, 1)));
    out += "}";
    return out;
}

std::string ml_grid_search_cv(const helpers::Call& request) {
    constexpr std::string_view ENTRY = "ml_grid_search_cv";
    const helpers::MlInput in = helpers::ml_parse(request);
    const helpers::RecordOptions options(ENTRY, in.request);
    const std::uint64_t k = options.count("k");
    const std::uint64_t seed = options.count("seed");
    std::vector<double> alphas = options.numbers("alphas");
    const std::vector<double> targets = helpers::yf(request, in.request);
    if (auto broken = broken_limits(in, targets.size(), false, k, false)) return helpers::refusal(ENTRY, *broken);
    // Without a candidate there is no best penalty to report, so the search is not started.
    if (alphas.empty()) return helpers::refusal(ENTRY, "empty alphas");
    const model_selection::grid_search::Best best =
        model_selection::grid_search::search(in.x_train, in.n_train, in.n_features, targets, k, seed, alphas);
    std::string out = "{\"best_alpha\":";
    helpers::put_plain(out, best.alpha);
    out += ",\"best_score\":";
    helpers::put_plain(out, best.score);
    out += "}";
    return out;
}

}  // namespace tarn::ml::model_selection_entries
