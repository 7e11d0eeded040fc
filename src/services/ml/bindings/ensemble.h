// The ensemble entries: random forests, gradient boosting and AdaBoost, each
// fitting on the training rows of one call and predicting its test rows.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::ensemble_entries {

std::string ml_random_forest_classifier(std::string_view request);
std::string ml_random_forest_regressor(std::string_view request);
std::string ml_gradient_boosting_classifier(std::string_view request);
std::string ml_gradient_boosting_regressor(std::string_view request);
std::string ml_adaboost_classifier(std::string_view request);
std::string ml_adaboost_regressor(std::string_view request);

}  // namespace tarn::ml::ensemble_entries
