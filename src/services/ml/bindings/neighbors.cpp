/*
 * Predicts from the training rows nearest to a test row, or from the nearest class centre. The two
 * k-nearest entries share their settings and hand training and test rows to one fit_predict call,
 * while the centroid entry has no settings and fits before it predicts.
 */
#include "services/ml/bindings/neighbors.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/neighbors/knn.h"

namespace tarn::ml::neighbors_entries {

namespace {

// The neighbours that vote and how they are weighed, each the request's or the
// record's of `entry`.
template <class Model>
void read_settings(std::string_view entry, const kit::json::Value& request, Model& model) {
    const helpers::RecordOptions options(entry, request);
    model.k = options.count("n_neighbors");
    // Only the exact text "distance" weighs neighbours by distance; any other text means equal
    // votes, without an error.
    model.weights =
        options.text("weights") == "distance" ? neighbors::KnnWeights::Distance : neighbors::KnnWeights::Uniform;
}

}  // namespace

std::string ml_knn_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    // Answered before the settings are read, as there is no class to vote for.
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    neighbors::KNeighborsClassifier model;
    read_settings("ml_knn_classifier", in.request, model);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_knn_regressor(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    neighbors::KNeighborsRegressor model;
    read_settings("ml_knn_regressor", in.request, model);
    // The targets go in as a bare pointer without a length, so n_train has to describe them as
    // well as the rows.
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y.data(), in.x_test.data(), in.n_test));
}

std::string ml_nearest_centroid(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    neighbors::NearestCentroid model;
    // The centres are computed here and kept in the model, so predict must follow on the same
    // object.
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y);
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::neighbors_entries
