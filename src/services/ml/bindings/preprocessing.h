// The preprocessing entries: any of nine transformers by name on one matrix,
// and the three scalers with a training and a test matrix.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::preprocessing_entries {

// {"data":[..],"n":N,"cols":C} (plus "statistics", "lambdas" or
// "n_features_out"), or {"error":..}.
std::string ml_fit_transform(std::string_view request);
// {"data":[..],"mean":[..],"scale":[..]}
std::string ml_standard_scaler(std::string_view request);
// {"data":[..]}
std::string ml_minmax_scaler(std::string_view request);
std::string ml_robust_scaler(std::string_view request);

}  // namespace tarn::ml::preprocessing_entries
