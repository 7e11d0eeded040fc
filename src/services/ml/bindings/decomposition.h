// The decomposition entries: PCA (projection and explained-variance ratios)
// and truncated SVD (projection), of the test rows or, without them, of the
// training rows.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::decomposition_entries {

std::string ml_pca(const helpers::Call& request);
std::string ml_truncated_svd(const helpers::Call& request);

}  // namespace tarn::ml::decomposition_entries
