/*
 * Fits a linear model on the training rows of one call and answers with its predictions for the
 * test rows as JSON text. An entry parses the call, reads the targets (doubles for regression,
 * 32-bit integers for classification), holds both to the limits, and then copies its settings from
 * RecordOptions into a fresh model. The settings must be in place before the fit, and the fit
 * before the prediction, because coefficients and intercept are read from the model afterwards.
 * The model is local to the call, so nothing fitted here carries over to the next one. The two
 * answer helpers keep the key order the same for the entries that report coefficients.
 */
#include "services/ml/bindings/linear.h"

#include "kit/numfmt.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linear/elastic_net.h"
#include "services/ml/linear/logistic.h"
#include "services/ml/linear/ridge.h"
#include "services/ml/linear/sgd.h"

namespace tarn::ml::linear_entries {

namespace {

// {"predictions":[...],"coef":[...],"intercept":PLAIN}
std::string regression_answer(const std::vector<double>& predictions, const std::vector<double>& coef,
                              double intercept) {
    std::string out = "{\"predictions\":";
    helpers::put_list(out, predictions);
    out += ",\"coef\":";
    helpers::put_list(out, coef);
    out += ",\"intercept\":";
    helpers::put_plain(out, intercept);
    out += "}";
    return out;
}

// {"predictions":[...],"coef":[...],"intercept":PLAIN} with integer
// predictions, and `"classes":[...]` last when given.
std::string classifier_answer(const std::vector<std::int32_t>& predictions, const std::vector<double>& coef,
                              double intercept, const std::vector<std::int32_t>* classes = nullptr) {
    std::string out = "{\"predictions\":";
    helpers::put_int_list(out, predictions);
    out += ",\"coef\":";
    helpers::put_list(out, coef);
    out += ",\"intercept\":";
    helpers::put_plain(out, intercept);
    // The test is on the pointer, not on the list, so an empty class list would still write its
    // key. The logistic entry passes its classes; the SGD classifier leaves the default and its
    // answer has no such key.
    if (classes != nullptr) {
        out += ",\"classes\":";
        helpers::put_int_list(out, *classes);
    }
    out += "}";
    return out;
}

// Shared body of the elastic net and lasso entries. The entry name picks the record that supplies
// a setting the request leaves out, so the two can have different defaults while running the same
// fit.
std::string elastic_net(std::string_view entry, const helpers::Call& request, bool lasso) {
    helpers::MlInput in = helpers::ml_parse(request);
    const std::vector<double> y = helpers::yf(request, in.request);
    // Needs the number of targets, so it comes after y is read, and it must come before the fit,
    // which walks the training rows and y together.
    helpers::hold_to_limits(in, y.size());
    const helpers::RecordOptions options(entry, in.request);
    linear::ElasticNet model;
    model.alpha = options.number("alpha");
    // A ratio of 1.0 leaves the pure L1 penalty, which is what makes the model a lasso. The option
    // is not looked up in that case, so an l1_ratio sent to the lasso entry has no effect.
    model.l1_ratio = lasso ? 1.0 : options.number("l1_ratio");
    model.max_iter = options.count("max_iter");
    model.tol = options.number("tol");
    model.fit_intercept = options.flag("fit_intercept");
    model.fit_resumable(in.x_train, in.n_train, in.n_features, y);
    // The prediction is worked out here from the coefficients: one dot product for each test row,
    // then the intercept on top. With coefficients (0.5, 1) and intercept 3, the row (1, 2) gives
    // 2.5 and then 5.5. Without test rows the list stays empty and the coefficients are still
    // reported.
    std::vector<double> predictions(in.n_test, 0.0);
    linalg::mat_vec(in.x_test, in.n_test, in.n_features, model.coef, predictions);
    for (double& v : predictions) v += model.intercept;
    return regression_answer(predictions, model.coef, model.intercept);
}

}  // namespace

std::string ml_elastic_net(const helpers::Call& request) { return elastic_net("ml_elastic_net", request, false); }

std::string ml_lasso(const helpers::Call& request) { return elastic_net("ml_lasso", request, true); }

std::string ml_linear_regression(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    const std::vector<double> y = helpers::yf(request, in.request);
    helpers::hold_to_limits(in, y.size());
    linear::LinearRegression model;
    // The single setting of plain least squares. The temporary options object lives to the end of
    // this statement, which is long enough because the flag is stored in the model.
    model.fit_intercept = helpers::RecordOptions("ml_linear_regression", in.request).flag("fit_intercept");
    model.fit(in.x_train, in.n_train, in.n_features, y);
    return regression_answer(model.predict(in.x_test, in.n_test, in.n_features), model.coef, model.intercept);
}

std::string ml_ridge(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    const std::vector<double> y = helpers::yf(request, in.request);
    helpers::hold_to_limits(in, y.size());
    const helpers::RecordOptions options("ml_ridge", in.request);
    linear::Ridge model;
    // Both settings go in before fit, as the coefficients depend on the penalty and on whether an
    // intercept is fitted.
    model.alpha = options.number("alpha");
    model.fit_intercept = options.flag("fit_intercept");
    model.fit(in.x_train, in.n_train, in.n_features, y);
    return regression_answer(model.predict(in.x_test, in.n_test, in.n_features), model.coef, model.intercept);
}

std::string ml_ridge_classifier(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    const std::vector<std::int32_t> y = helpers::yi(request, in.request);
    helpers::hold_to_limits(in, y.size());
    // Without labels there is no class to predict, so test rows cannot be answered and the call is
    // refused by a throw. With no test rows either, the call goes on and the prediction list is
    // the answer.
    if (y.empty() && in.n_test > 0) throw helpers::Refused{"no class labels"};
    linear::RidgeClassifier model;
    // The penalty belongs to the ridge model nested in the classifier, so it is set there. It is
    // the one option this entry reads.
    model.ridge.alpha = helpers::RecordOptions("ml_ridge_classifier", in.request).number("alpha");
    model.fit(in.x_train, in.n_train, in.n_features, y);
    // Written by hand instead of through classifier_answer, since this answer holds the
    // predictions alone, without coefficients or intercept.
    std::string out = "{\"predictions\":";
    helpers::put_int_list(out, model.predict(in.x_test, in.n_test, in.n_features));
    out += "}";
    return out;
}

}  // namespace tarn::ml::linear_entries

namespace tarn::ml::linear_entries {

std::string ml_logistic_regression(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    const std::vector<std::int32_t> y = helpers::yi(request, in.request);
    helpers::hold_to_limits(in, y.size());
    // Same rule as for the ridge classifier: missing labels are refused only when there are test
    // rows waiting for a class.
    if (y.empty() && in.n_test > 0) throw helpers::Refused{"no class labels"};
    const helpers::RecordOptions options("ml_logistic_regression", in.request);
    linear::LogisticRegression model;
    // The request key is the capital C, unlike the lower-case keys of the other settings; a
    // lower-case one is not read here.
    model.c = options.number("C");
    model.max_iter = options.count("max_iter");
    model.tol = options.number("tol");
    model.fit_intercept = options.flag("fit_intercept");
    model.fit_resumable(in.x_train, in.n_train, in.n_features, y);
    // The class list is passed by address, which is valid because the model outlives this call,
    // and it ends up as the last key of the answer.
    return classifier_answer(model.predict(in.x_test, in.n_test, in.n_features), model.coef, model.intercept,
                             &model.classes);
}

}  // namespace tarn::ml::linear_entries

namespace tarn::ml::linear_entries {

namespace {

// Maps the loss name by exact, case-sensitive comparison. "log" and "log_loss" mean the same loss,
// and a name not listed, such as "huber", becomes Hinge instead of a refusal.
linear::SGDLoss sgd_loss(const helpers::RecordOptions& options) {
    const std::string_view text = options.text("loss");
    if (text == "log" || text == "log_loss") return linear::SGDLoss::LogLoss;
    if (text == "modified_huber") return linear::SGDLoss::ModifiedHuber;
    if (text == "squared_hinge") return linear::SGDLoss::SquaredHinge;
    return linear::SGDLoss::Hinge;
}

// The settings the two descents share, each the request's or its record's.
template <class Model>
void read_descent(const helpers::RecordOptions& options, Model& model) {
    // Works for a model type that has these five fields, so a setting added here must exist in
    // both the classifier and the regressor. The request calls the step size eta0, the model
    // learning_rate. The loss is left to the classifier entry.
    model.alpha = options.number("alpha");
    model.max_iter = options.count("max_iter");
    model.tol = options.number("tol");
    model.learning_rate = options.number("eta0");
    model.fit_intercept = options.flag("fit_intercept");
}

}  // namespace

std::string ml_sgd_classifier(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    const std::vector<std::int32_t> y = helpers::yi(request, in.request);
    helpers::hold_to_limits(in, y.size());
    if (y.empty() && in.n_test > 0) throw helpers::Refused{"no class labels"};
    const helpers::RecordOptions options("ml_sgd_classifier", in.request);
    linear::SGDClassifier model;
    model.loss = sgd_loss(options);
    read_descent(options, model);
    model.fit_resumable(in.x_train, in.n_train, in.n_features, y);
    return classifier_answer(model.predict(in.x_test, in.n_test, in.n_features), model.coef, model.intercept);
}

std::string ml_sgd_regressor(const helpers::Call& request) {
    helpers::MlInput in = helpers::ml_parse(request);
    const std::vector<double> y = helpers::yf(request, in.request);
    helpers::hold_to_limits(in, y.size());
    linear::SGDRegressor model;
    // Only the shared settings are read, so a loss named in a regressor request has no effect.
    read_descent(helpers::RecordOptions("ml_sgd_regressor", in.request), model);
    model.fit_resumable(in.x_train, in.n_train, in.n_features, y);
    return regression_answer(model.predict(in.x_test, in.n_test, in.n_features), model.coef, model.intercept);
}

}  // namespace tarn::ml::linear_entries
