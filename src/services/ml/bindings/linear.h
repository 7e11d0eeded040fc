// The entries of the linear models: fit on the training rows of one call,
// predict its test rows, answer by a fixed template.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::linear_entries {

std::string ml_linear_regression(const helpers::Call& request);
std::string ml_ridge(const helpers::Call& request);
std::string ml_ridge_classifier(const helpers::Call& request);
std::string ml_elastic_net(const helpers::Call& request);
std::string ml_lasso(const helpers::Call& request);
std::string ml_logistic_regression(const helpers::Call& request);
std::string ml_sgd_classifier(const helpers::Call& request);
std::string ml_sgd_regressor(const helpers::Call& request);

}  // namespace tarn::ml::linear_entries
