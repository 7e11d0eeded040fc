// What the estimator entries share around their models: the training side held
// to its limits, the rule for a classifier without any class, and the
// predictions-only answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/ml/bindings/helpers.h"

namespace tarn::ml::answers {

// The call with its labels or targets read and held to the limits of the fits
// (`helpers::hold_to_limits`); what breaks them is refused (helpers::Refused).
struct ClassifierCall {
    helpers::MlInput in;
    std::vector<std::int32_t> y;
};
struct RegressorCall {
    helpers::MlInput in;
    std::vector<double> y;
};
ClassifierCall read_classifier(const helpers::Call& request);
RegressorCall read_regressor(const helpers::Call& request);

// True when the labels name no class and no test rows were given: such a
// classifier answers no predictions. Test rows without labels to fit are
// refused (helpers::Refused "no class labels").
bool without_classes(const ClassifierCall& call);

// {"predictions":[...]}
std::string predictions(const std::vector<std::int32_t>& labels);
std::string predictions(const std::vector<double>& values);

}  // namespace tarn::ml::answers
