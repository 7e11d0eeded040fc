// The preprocessing entries: any of nine transformers by name on one matrix,
// and the three scalers with a training and a test matrix.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::preprocessing_entries {

// {"data":[..],"n":N,"cols":C} (plus "statistics", "lambdas" or
// "n_features_out"), or {"error":..}.
std::string ml_fit_transform(const helpers::Call& request);
// {"data":[..],"mean":[..],"scale":[..]}
std::string ml_standard_scaler(const helpers::Call& request);
// {"data":[..]}
std::string ml_minmax_scaler(const helpers::Call& request);
std::string ml_robust_scaler(const helpers::Call& request);

}  // namespace tarn::ml::preprocessing_entries
