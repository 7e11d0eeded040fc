// The naive Bayes entries: Gaussian, multinomial and Bernoulli classifiers
// fitted on the training rows of one call, predicting its test rows.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::naive_bayes_entries {

std::string ml_gaussian_nb(const helpers::Call& request);
std::string ml_multinomial_nb(const helpers::Call& request);
std::string ml_bernoulli_nb(const helpers::Call& request);

}  // namespace tarn::ml::naive_bayes_entries
