#include "services/ml/bindings/ensemble.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/tree/adaboost.h"
#include "services/ml/tree/gradient_boosting.h"
#include "services/ml/tree/random_forest.h"

namespace tarn::ml::ensemble_entries {

namespace {

using Json = kit::json::Value;

tree::ForestSettings forest_settings(const Json& request) {
    tree::ForestSettings s;
    s.n_estimators = helpers::count_option(request, "n_estimators", 100);
    s.max_depth = helpers::count_option(request, "max_depth", tree::NO_LIMIT);
    s.min_samples_split = helpers::count_option(request, "min_samples_split", 2);
    s.min_samples_leaf = helpers::count_option(request, "min_samples_leaf", 1);
    s.max_features = helpers::parse_max_features(request);
    return s;
}

tree::BoostingSettings boosting_settings(const Json& request) {
    tree::BoostingSettings s;
    s.n_estimators = helpers::count_option(request, "n_estimators", 100);
    s.learning_rate = helpers::number_option(request, "learning_rate", 0.1);
    s.max_depth = helpers::count_option(request, "max_depth", 3);
    s.min_samples_split = helpers::count_option(request, "min_samples_split", 2);
    s.min_samples_leaf = helpers::count_option(request, "min_samples_leaf", 1);
    return s;
}

tree::AdaBoostSettings adaboost_settings(const Json& request, std::size_t default_depth) {
    tree::AdaBoostSettings s;
    s.n_estimators = helpers::count_option(request, "n_estimators", 50);
    s.learning_rate = helpers::number_option(request, "learning_rate", 1.0);
    s.max_depth = helpers::count_option(request, "max_depth", default_depth);
    return s;
}

// {"predictions":[...],"feature_importances":[...]}
template <class Predictions>
std::string forest_answer(const Predictions& predictions, const std::vector<double>& importances) {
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
    model.settings = forest_settings(in.request);
    const std::vector<double> predictions =
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y.data(), in.x_test.data(), in.n_test);
    return forest_answer(predictions, model.feature_importances);
}

std::string ml_random_forest_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    tree::RandomForestClassifier model;
    model.settings = forest_settings(in.request);
    const std::size_t test_rows = answers::without_classes(call) ? 0 : in.n_test;
    const std::vector<std::int32_t> predictions =
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), test_rows);
    return forest_answer(predictions, model.feature_importances);
}

std::string ml_gradient_boosting_regressor(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    tree::GradientBoostingRegressor model;
    model.settings = boosting_settings(in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_gradient_boosting_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call))
        return answers::predictions(std::vector<std::int32_t>{});
    tree::GradientBoostingClassifier model;
    model.settings = boosting_settings(in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_adaboost_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call))
        return answers::predictions(std::vector<std::int32_t>{});
    tree::AdaBoostClassifier model;
    model.settings = adaboost_settings(in.request, 1);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_adaboost_regressor(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    tree::AdaBoostRegressor model;
    model.settings = adaboost_settings(in.request, 3);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::ensemble_entries
