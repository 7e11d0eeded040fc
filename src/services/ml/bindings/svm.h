// The linear support-vector entries: classification and regression fitted on
// the training rows of one call, predicting its test rows.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::svm_entries {

std::string ml_linear_svc(const helpers::Call& request);
std::string ml_linear_svr(const helpers::Call& request);

}  // namespace tarn::ml::svm_entries
