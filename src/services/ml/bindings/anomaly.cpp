#include "services/ml/bindings/anomaly.h"

#include "services/ml/anomaly/isolation_forest.h"
#include "services/ml/bindings/answers.h"

namespace tarn::ml::anomaly_entries {

std::string ml_isolation_forest(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    // No labels: only the rows' shapes are held to the limits.
    helpers::hold_to_limits(in, in.n_train);
    anomaly::IsolationForest model;
    model.n_estimators = helpers::count_option(in.request, "n_estimators", 100);
    model.max_samples = helpers::count_option(in.request, "max_samples", 256);
    model.contamination = helpers::number_option(in.request, "contamination", 0.1);
    model.seed = helpers::count_option(in.request, "seed", 42);
    return answers::predictions(
        model.fit_predict(in.x_train.data(), in.n_train, in.n_features, in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::anomaly_entries
