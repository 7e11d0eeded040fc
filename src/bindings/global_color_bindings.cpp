#include "bindings/global_color_bindings.h"

namespace tarn {

// The binding store arrives with the module functions that fill it; until then
// there are no bindings and the page passes through unchanged.
std::string apply_global_color_bindings(std::string page) { return page; }

}  // namespace tarn
