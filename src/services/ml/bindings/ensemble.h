// The ensemble entries: random forests, gradient boosting and AdaBoost, each
// fitting on the training rows of one call and predicting its test rows.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::ensemble_entries {

std::string ml_random_forest_classifier(const helpers::Call& request);
std::string ml_random_forest_regressor(const helpers::Call& request);
std::string ml_gradient_boosting_classifier(const helpers::Call& request);
std::string ml_gradient_boosting_regressor(const helpers::Call& request);
std::string ml_adaboost_classifier(const helpers::Call& request);
std::string ml_adaboost_regressor(const helpers::Call& request);

}  // namespace tarn::ml::ensemble_entries
