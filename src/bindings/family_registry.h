// Registry of the chart family records (one per family; read by the variant catalogue).
#pragma once

#include "services/registry/records.h"
#include "services/registry/blocks.h"

namespace tarn::family_registry {

// Every ChartFamilyEntry block of the library, in registration order.
registry::Blocks<registry::ChartFamilyEntry> blocks();

}  // namespace tarn::family_registry
