// The decomposition entries: PCA (projection and explained-variance ratios)
// and truncated SVD (projection), of the test rows or, without them, of the
// training rows.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::decomposition_entries {

std::string ml_pca(std::string_view request);
std::string ml_truncated_svd(std::string_view request);

}  // namespace tarn::ml::decomposition_entries
