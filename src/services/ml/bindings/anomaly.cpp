/*
 * Turns a request into an isolation-forest run: it parses the rows, checks their limits, copies
 * the options into the model and returns the labels as JSON text.
 */
#include "services/ml/bindings/anomaly.h"

#include "services/ml/anomaly/isolation_forest.h"
#include "services/ml/bindings/answers.h"
#include "services/ml/bindings/record_defaults.h"

namespace tarn::ml::anomaly_entries {

std::string ml_isolation_forest(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    // No labels: only the rows' shapes are held to the limits.
    helpers::hold_to_limits(in, in.n_train);
    // The options are read from the request that ml_parse left in `in`, so parsing has to come
    // first.
    const helpers::RecordOptions options("ml_isolation_forest", in.request);
    anomaly::IsolationForest model;
    model.n_estimators = options.count("n_estimators");
    model.max_samples = options.count("max_samples");
    model.contamination = options.number("contamination");
    model.seed = options.count("seed");
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::anomaly_entries
