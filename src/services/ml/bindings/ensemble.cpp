/*
 * Answers the random forest, gradient boosting and AdaBoost calls, each along the same path. The
 * request is read into matrices and labels, its options become a settings struct, one
 * `fit_predict` call trains and predicts, and the result is written as JSON text. Settings must be
 * assigned before `fit_predict`. A model lives for one call, so nothing is kept between calls.
 * Classifier entries also handle a call without classes, and the forests add their feature
 * importances to the answer.
 */
#include "services/ml/bindings/ensemble.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/tree/adaboost.h"
#include "services/ml/tree/gradient_boosting.h"
#include "services/ml/tree/random_forest.h"

namespace tarn::ml::ensemble_entries {

namespace {

using Json = kit::json::Value;

// `entry` is the name under which the recorded defaults are looked up, so it must match the entry
// being answered. `max_depth` goes through `count_option`, which takes only an unsigned integer: 8
// limits the depth to 8, while null, -1 or "8" falls back to `NO_LIMIT` without a refusal.
tree::ForestSettings forest_settings(std::string_view entry, const Json& request) {
    const helpers::RecordOptions options(entry, request);
    tree::ForestSettings s;
    s.n_estimators = options.count("n_estimators");
    // Without a depth the record names no number: no limit.
    s.max_depth = helpers::count_option(request, "max_depth", tree::NO_LIMIT);
    s.min_samples_split = options.count("min_samples_split");
    s.min_samples_leaf = options.count("min_samples_leaf");
    // The recorded word applies only when the request has no `max_features` key. A key holding
    // null, or a word other than log2, all or none, gives a default `MaxFeatures` instead, and a
    // number that is not an unsigned integer gives a count of 0.
    s.max_features = helpers::parse_max_features(request, helpers::record_text(entry, "max_features"));
    return s;
}

tree::BoostingSettings boosting_settings(std::string_view entry, const Json& request) {
    const helpers::RecordOptions options(entry, request);
    tree::BoostingSettings s;
    s.n_estimators = options.count("n_estimators");
    s.learning_rate = options.number("learning_rate");
    // Read like the other counts here, without the `NO_LIMIT` fallback the forests use.
    s.max_depth = options.count("max_depth");
    s.min_samples_split = options.count("min_samples_split");
    s.min_samples_leaf = options.count("min_samples_leaf");
    return s;
}

tree::AdaBoostSettings adaboost_settings(std::string_view entry, const Json& request) {
    const helpers::RecordOptions options(entry, request);
    tree::AdaBoostSettings s;
    s.n_estimators = options.count("n_estimators");
    s.learning_rate = options.number("learning_rate");
    s.max_depth = options.count("max_depth");
    return s;
}

// {"predictions":[...],"feature_importances":[...]}
template <class Predictions>
std::string forest_answer(const Predictions& predictions, const std::vector<double>& importances) {
    // The finished object is reopened to add a member: {"predictions":[1,2]} loses its closing
    // brace, then gains the importances and a new brace. This relies on that brace being the last
    // character.
    std::string out = answers::predictions(predictions);
    out.pop_back();
    out += ",\"feature_importances\":";
    helpers::put_list(out, importances);
    out += "}";
    return out;
}

}  // namespace

std::string ml_random_forest_regressor(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    tree::RandomForestRegressor model;
    model.settings = forest_settings("ml_random_forest_regressor", in.request);
    // Labels go in as a bare pointer without a length, so at least `n_train` of them must exist.
    // `x_train` is read directly, so the rows must have been copied: `ml_parse` leaves it empty
    // when it takes them in place.
    const std::vector<double> predictions =
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y.data(), in.x_test.data(), in.n_test);
    return forest_answer(predictions, model.feature_importances);
}

std::string ml_random_forest_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    tree::RandomForestClassifier model;
    model.settings = forest_settings("ml_random_forest_classifier", in.request);
    // Without classes the model still runs, but over zero test rows, so the answer keeps its
    // `feature_importances` member.
    const std::size_t test_rows = answers::without_classes(call) ? 0 : in.n_test;
    const std::vector<std::int32_t> predictions =
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), test_rows);
    return forest_answer(predictions, model.feature_importances);
}

std::string ml_gradient_boosting_regressor(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    tree::GradientBoostingRegressor model;
    model.settings = boosting_settings("ml_gradient_boosting_regressor", in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_gradient_boosting_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    // Returns before any settings are read or a model is built; the answer is an empty prediction
    // list, however many test rows were given.
    if (answers::without_classes(call))
        return answers::predictions(std::vector<std::int32_t>{});
    tree::GradientBoostingClassifier model;
    model.settings = boosting_settings("ml_gradient_boosting_classifier", in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_adaboost_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call))
        return answers::predictions(std::vector<std::int32_t>{});
    tree::AdaBoostClassifier model;
    model.settings = adaboost_settings("ml_adaboost_classifier", in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_adaboost_regressor(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    tree::AdaBoostRegressor model;
    model.settings = adaboost_settings("ml_adaboost_regressor", in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::ensemble_entries
