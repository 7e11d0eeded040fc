// The model-selection entries: seeded k-fold splits, cross-validated ridge
// scores and the grid search over the ridge penalty.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::model_selection_entries {

// [{"test":[..],"train":[..]},...], or {"error":..} for an answer too large.
std::string ml_kfold_split(std::string_view request);
// {"scores":[..],"mean":M}, or a refusal.
std::string ml_cross_val_score(std::string_view request);
// {"best_alpha":A,"best_score":S}, or a refusal.
std::string ml_grid_search_cv(std::string_view request);

}  // namespace tarn::ml::model_selection_entries
