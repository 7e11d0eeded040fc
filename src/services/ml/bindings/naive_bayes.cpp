#include "services/ml/bindings/naive_bayes.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/naive_bayes/bernoulli.h"
#include "services/ml/naive_bayes/gaussian.h"
#include "services/ml/naive_bayes/multinomial.h"

namespace tarn::ml::naive_bayes_entries {

namespace {

// Reads the call, lets `configure(model, request)` read the settings, fits
// and predicts.
template <class Model, class Configure>
std::string run(const helpers::Call& request, Configure&& configure) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    const helpers::MlInput& in = call.in;
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    Model model;
    configure(model, in.request);
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y);
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

}  // namespace

std::string ml_gaussian_nb(const helpers::Call& request) {
    return run<naive_bayes::GaussianNB>(request, [](auto& model, const auto& options) {
        model.var_smoothing = helpers::number_option(options, "var_smoothing", 1e-9);
    });
}

std::string ml_multinomial_nb(const helpers::Call& request) {
    return run<naive_bayes::MultinomialNB>(request, [](auto& model, const auto& options) {
        model.alpha = helpers::number_option(options, "alpha", 1.0);
    });
}

std::string ml_bernoulli_nb(const helpers::Call& request) {
    return run<naive_bayes::BernoulliNB>(request, [](auto& model, const auto& options) {
        model.alpha = helpers::number_option(options, "alpha", 1.0);
        model.binarize = helpers::number_option(options, "binarize", 0.0);
    });
}

}  // namespace tarn::ml::naive_bayes_entries
