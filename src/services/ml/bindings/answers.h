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
// (`helpers::hold_to_limits`).
struct ClassifierCall {
    helpers::MlInput in;
    std::vector<std::int32_t> y;
};
struct RegressorCall {
    helpers::MlInput in;
    std::vector<double> y;
};
ClassifierCall read_classifier(std::string_view entry, const helpers::Call& request);
RegressorCall read_regressor(std::string_view entry, const helpers::Call& request);

// True when the labels name no class: such a classifier answers no
// predictions, with one line on standard error when test rows were given.
bool without_classes(std::string_view entry, const ClassifierCall& call);

// {"predictions":[...]}
std::string predictions(const std::vector<std::int32_t>& labels);
std::string predictions(const std::vector<double>& values);

}  // namespace tarn::ml::answers
