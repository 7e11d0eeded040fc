// The model-selection entries: seeded k-fold splits, cross-validated ridge
// scores and the grid search over the ridge penalty.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::model_selection_entries {

// [{"test":[..],"train":[..]},...], or {"error":..} for an answer too large.
std::string ml_kfold_split(const helpers::Call& request);
// {"scores":[..],"mean":M}, or a refusal.
std::string ml_cross_val_score(const helpers::Call& request);
// {"best_alpha":A,"best_score":S}, or a refusal.
std::string ml_grid_search_cv(const helpers::Call& request);

}  // namespace tarn::ml::model_selection_entries
