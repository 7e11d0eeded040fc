// The two entries that keep a model between calls in the model registry.
#pragma once

#include <string>
#include <string_view>

#include "services/ml/bindings/call.h"

namespace tarn::ml::persistence {

std::string ml_save_model(const helpers::Call& request);
std::string ml_load_model(const helpers::Call& request);

}  // namespace tarn::ml::persistence
