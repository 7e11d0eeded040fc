// The two entries that keep a model between calls in the model registry.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ml::persistence {

std::string ml_save_model(std::string_view request);
std::string ml_load_model(std::string_view request);

}  // namespace tarn::ml::persistence
