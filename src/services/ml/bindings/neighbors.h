// The neighbour entries: k-nearest-neighbour classification and regression,
// and the nearest-centroid classifier.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::neighbors_entries {

std::string ml_knn_classifier(const helpers::Call& request);
std::string ml_knn_regressor(const helpers::Call& request);
std::string ml_nearest_centroid(const helpers::Call& request);

}  // namespace tarn::ml::neighbors_entries
