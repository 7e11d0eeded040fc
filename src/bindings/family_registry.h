// Registry of the chart family records (one per family; read by the variant catalogue).
#pragma once

#include "bindings/registry_types.h"

namespace tarn::family_registry {

// Every ChartFamilyEntry block of the library, in registration order.
Blocks<ChartFamilyEntry> blocks();

}  // namespace tarn::family_registry
