#include "services/ml/bindings/neighbors.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/neighbors/knn.h"

namespace tarn::ml::neighbors_entries {

namespace {

neighbors::KnnWeights read_weights(const kit::json::Value& request) {
    const std::string* word = helpers::text_option(request, "weights");
    return word != nullptr && *word == "distance" ? neighbors::KnnWeights::Distance : neighbors::KnnWeights::Uniform;
}

}  // namespace

std::string ml_knn_classifier(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    neighbors::KNeighborsClassifier model;
    model.k = helpers::count_option(in.request, "n_neighbors", 5);
    model.weights = read_weights(in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y, in.x_test.data(), in.n_test));
}

std::string ml_knn_regressor(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    neighbors::KNeighborsRegressor model;
    model.k = helpers::count_option(in.request, "n_neighbors", 5);
    model.weights = read_weights(in.request);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, call.y.data(), in.x_test.data(), in.n_test));
}

std::string ml_nearest_centroid(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    neighbors::NearestCentroid model;
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y);
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::neighbors_entries
