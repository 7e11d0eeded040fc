/*
 * Fits a decision tree on a call's training rows and answers predictions for the test rows
 * together with the feature importances. Settings go onto the model first, then the training
 * matrix is binned and the tree fitted on the bins, while prediction takes the test rows as they
 * are. The classifier also lists its classes.
 */
#include "services/ml/bindings/tree.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/tree/decision_tree.h"

namespace tarn::ml::tree_entries {

namespace {

// max_depth, min_samples_split, min_samples_leaf and the count form of
// max_features (every other form leaves every feature a candidate).
template <class Tree>
void read_settings(std::string_view entry, const kit::json::Value& request, Tree& tree) {
    const helpers::RecordOptions options(entry, request);
    // Without a depth the record names no number: no limit.
    tree.max_depth = helpers::count_option(request, "max_depth", tree::NO_LIMIT);
    tree.min_samples_split = options.count("min_samples_split");
    tree.min_samples_leaf = options.count("min_samples_leaf");
    // Only a count limits a tree's columns; a call without one tries them all.
    const helpers::MaxFeatures rule = helpers::parse_max_features(request, "all");
    if (rule.kind == helpers::MaxFeaturesKind::N) tree.max_features = rule.n;
}

// The words are matched exactly, and every other word means Gini without an error, so a misspelt
// criterion goes unreported.
tree::TreeCriterion read_criterion(const kit::json::Value& request) {
    const std::string_view word = helpers::RecordOptions("ml_decision_tree_classifier", request).text("criterion");
    if (word == "entropy") return tree::TreeCriterion::Entropy;
    if (word == "mse") return tree::TreeCriterion::Mse;
    return tree::TreeCriterion::Gini;
}

}  // namespace

std::string ml_decision_tree_classifier(const helpers::Call& request) {
    answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    tree::DecisionTreeClassifier model;
    read_settings("ml_decision_tree_classifier", in.request, model);
    model.criterion = read_criterion(in.request);
    model.need_dist = true;
    // Stays empty for a call without classes. The fit still runs then, and the answer keeps all
    // three keys with an empty prediction list.
    std::vector<std::int32_t> predictions;
    {
        // The inner block frees the bins before prediction, so the two do not occupy memory
        // together. The bins need to live only through the fit.
        const tree::BinInfo bins = tree::compute_bins(in.x_train.data(), in.n_train, in.n_features);
        model.fit_with_bins(call.y, bins);
    }
    if (!answers::without_classes(call))
        predictions = model.predict(in.x_test.data(), in.n_test);
    std::string out = "{\"predictions\":";
    helpers::put_int_list(out, predictions);
    out += ",\"feature_importances\":";
    helpers::put_list(out, model.feature_importances);
    out += ",\"classes\":";
    helpers::put_int_list(out, model.classes);
    out += "}";
    return out;
}

std::string ml_decision_tree_regressor(const helpers::Call& request) {
    answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    tree::DecisionTreeRegressor model;
    read_settings("ml_decision_tree_regressor", in.request, model);
    {
        const tree::BinInfo bins = tree::compute_bins(in.x_train.data(), in.n_train, in.n_features);
        // As in the classifier, the bins are released once the tree is fitted.
        model.fit_with_bins(call.y, bins);
    }
    std::string out = "{\"predictions\":";
    // Regression has no counterpart to the check for missing classes, so predict runs for every
    // call.
    helpers::put_list(out, model.predict(in.x_test.data(), in.n_test));
    out += ",\"feature_importances\":";
    helpers::put_list(out, model.feature_importances);
    out += "}";
    return out;
}

}  // namespace tarn::ml::tree_entries
