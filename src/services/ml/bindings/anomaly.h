// The isolation-forest entry: labels each test row (or, without test rows,
// each training row) −1 for an anomaly and 1 for a normal row.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::anomaly_entries {

std::string ml_isolation_forest(const helpers::Call& request);

}  // namespace tarn::ml::anomaly_entries
