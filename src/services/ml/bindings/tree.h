// The single-tree entries: fit one binned tree on the training rows of a call,
// predict its test rows, answer the predictions and the importances.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::tree_entries {

std::string ml_decision_tree_classifier(const helpers::Call& request);
std::string ml_decision_tree_regressor(const helpers::Call& request);

}  // namespace tarn::ml::tree_entries
