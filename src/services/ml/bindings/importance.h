// The permutation-importance entry: how much a ridge model fitted on the
// training rows loses when each column is shuffled.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::importance_entries {

// {"importances_mean":[..],"importances_std":[..]}, or a refusal.
std::string ml_permutation_importance(const helpers::Call& request);

}  // namespace tarn::ml::importance_entries
