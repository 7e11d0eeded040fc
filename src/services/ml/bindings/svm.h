// The linear support-vector entries: classification and regression fitted on
// the training rows of one call, predicting its test rows.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::svm_entries {

std::string ml_linear_svc(std::string_view request);
std::string ml_linear_svr(std::string_view request);

}  // namespace tarn::ml::svm_entries
