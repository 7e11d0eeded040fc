/*
 * Reads the training side of a request into one struct and writes predictions as a JSON object.
 * Both readers parse first, then read the labels or targets, then check the limits, which need
 * their count.
 */
#include "services/ml/bindings/answers.h"

namespace tarn::ml::answers {

ClassifierCall read_classifier(const helpers::Call& request) {
    ClassifierCall call{helpers::ml_parse(request), {}};
    call.y = helpers::yi(request, call.in.request);
    helpers::hold_to_limits(call.in, call.y.size());
    return call;
}

RegressorCall read_regressor(const helpers::Call& request) {
    RegressorCall call{helpers::ml_parse(request), {}};
    call.y = helpers::yf(request, call.in.request);
    helpers::hold_to_limits(call.in, call.y.size());
    return call;
}

bool without_classes(const ClassifierCall& call) {
    // Labels are looked at first, so test rows lead to a refusal only when there is nothing to
    // fit.
    if (!call.y.empty()) return false;
    if (call.in.n_test > 0) throw helpers::Refused{"no class labels"};
    return true;
}

std::string predictions(const std::vector<std::int32_t>& labels) {
    std::string out = "{\"predictions\":";
    helpers::put_int_list(out, labels);
    out += "}";
    return out;
}

std::string predictions(const std::vector<double>& values) {
    std::string out = "{\"predictions\":";
    helpers::put_list(out, values);
    out += "}";
    return out;
}

}  // namespace tarn::ml::answers
