#include "services/ml/bindings/svm.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/svm/linear_svm.h"

namespace tarn::ml::svm_entries {

std::string ml_linear_svc(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    svm::LinearSVC model;
    model.c = helpers::number_option(in.request, "C", 1.0);
    model.max_iter = helpers::count_option(in.request, "max_iter", 1000);
    model.tol = helpers::number_option(in.request, "tol", 1e-4);
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y);
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

std::string ml_linear_svr(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    svm::LinearSVR model;
    model.c = helpers::number_option(in.request, "C", 1.0);
    model.epsilon = helpers::number_option(in.request, "epsilon", 0.1);
    model.max_iter = helpers::count_option(in.request, "max_iter", 1000);
    model.tol = helpers::number_option(in.request, "tol", 1e-4);
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y.data());
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::svm_entries
