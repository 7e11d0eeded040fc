// The entries of the linear models: fit on the training rows of one call,
// predict its test rows, answer by a fixed template.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::linear_entries {

std::string ml_linear_regression(std::string_view request);
std::string ml_ridge(std::string_view request);
std::string ml_ridge_classifier(std::string_view request);
std::string ml_elastic_net(std::string_view request);
std::string ml_lasso(std::string_view request);
std::string ml_logistic_regression(std::string_view request);
std::string ml_sgd_classifier(std::string_view request);
std::string ml_sgd_regressor(std::string_view request);

}  // namespace tarn::ml::linear_entries
