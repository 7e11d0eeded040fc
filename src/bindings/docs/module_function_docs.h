// Documentation records of the module-level functions that the Python layer
// offers (configuration, themes, catalogues and a few entries documented for
// the Python layer alone), in English and French.
#pragma once

#include <array>

#include "services/records/records.h"

namespace tarn::docs {

// The 28 records, in registration order.
extern const std::array<records::FnDoc, 28> MODULE_FUNCTION_DOCS;

}  // namespace tarn::docs
