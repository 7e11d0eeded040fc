// The neighbour entries: k-nearest-neighbour classification and regression,
// and the nearest-centroid classifier.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::neighbors_entries {

std::string ml_knn_classifier(std::string_view request);
std::string ml_knn_regressor(std::string_view request);
std::string ml_nearest_centroid(std::string_view request);

}  // namespace tarn::ml::neighbors_entries
