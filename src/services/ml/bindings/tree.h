// The single-tree entries: fit one binned tree on the training rows of a call,
// predict its test rows, answer the predictions and the importances.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::tree_entries {

std::string ml_decision_tree_classifier(std::string_view request);
std::string ml_decision_tree_regressor(std::string_view request);

}  // namespace tarn::ml::tree_entries
