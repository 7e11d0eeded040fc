/*
 * Runs three naive Bayes classifiers through one shared template. Each entry supplies its model
 * type, its entry name and a lambda that copies its settings into the model; the template reads
 * the call, fits and predicts.
 */
#include "services/ml/bindings/naive_bayes.h"

#include "services/ml/bindings/answers.h"
#include "services/ml/bindings/record_defaults.h"
#include "services/ml/naive_bayes/bernoulli.h"
#include "services/ml/naive_bayes/gaussian.h"
#include "services/ml/naive_bayes/multinomial.h"

namespace tarn::ml::naive_bayes_entries {

namespace {

// Reads the call, lets `configure(model, options)` read the settings of
// `entry`, fits and predicts.
template <class Model, class Configure>
std::string run(std::string_view entry, const helpers::Call& request, Configure&& configure) {
    const answers::ClassifierCall call = answers::read_classifier(request);
    // Refers into call, which must therefore stay alive until the prediction is done.
    const helpers::MlInput& in = call.in;
    // A call without classes gets an empty prediction list before any setting is read or model
    // fitted.
    if (answers::without_classes(call)) return answers::predictions(std::vector<std::int32_t>{});
    Model model;
    // Settings are stored before fit, which uses them.
    configure(model, helpers::RecordOptions(entry, in.request));
    model.fit(in.x_train.data(), in.n_train, in.n_features, call.y);
    return answers::predictions(model.predict(in.x_test.data(), in.n_test));
}

}  // namespace

std::string ml_gaussian_nb(const helpers::Call& request) {
    return run<naive_bayes::GaussianNB>("ml_gaussian_nb", request, [](auto& model, const auto& options) {
        model.var_smoothing = options.number("var_smoothing");
    });
}

std::string ml_multinomial_nb(const helpers::Call& request) {
    return run<naive_bayes::MultinomialNB>("ml_multinomial_nb", request, [](auto& model, const auto& options) {
        model.alpha = options.number("alpha");
    });
}

std::string ml_bernoulli_nb(const helpers::Call& request) {
    return run<naive_bayes::BernoulliNB>("ml_bernoulli_nb", request, [](auto& model, const auto& options) {
        model.alpha = options.number("alpha");
        // This setting is particular to the Bernoulli model, which works on two-valued features.
        model.binarize = options.number("binarize");
    });
}

}  // namespace tarn::ml::naive_bayes_entries
