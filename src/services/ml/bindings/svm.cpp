/*
 * Fits a linear support-vector classifier or regressor on the training rows of a call and answers
 * the predictions for its test rows. Both entries read the call, take their settings from the
 * request or the record's defaults, then fit and predict. The model is local, so nothing is kept
 * between calls.
 */
#include "services/ml/bindings/svm.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/svm/linear_svm.h"

namespace tarn::ml::svm_entries {

std::string ml_linear_svc(const helpers::Call& request) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    // Answers an empty list before any option is read or model fitted.
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    const helpers::RecordOptions options("ml_linear_svc", in.request);
    svm::LinearSVC model;
    model.c = options.number("C");
    model.max_iter = options.count("max_iter");
    model.tol = options.number("tol");
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y);
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

std::string ml_linear_svr(const helpers::Call& request) {
    const answers::RegressorCall call = answers::read_regressor(request);
    const helpers::MlInput& in = call.in;
    const helpers::RecordOptions options("ml_linear_svr", in.request);
    svm::LinearSVR model;
    model.c = options.number("C");
    model.epsilon = options.number("epsilon");
    model.max_iter = options.count("max_iter");
    model.tol = options.number("tol");
    // Only a pointer to the targets is passed, so call.y must hold a value for each training row.
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y.data());
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

}  // namespace tarn::ml::svm_entries
