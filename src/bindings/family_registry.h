// Registry of the chart family records (one per family; read by the variant catalogue).
#pragma once

#include "services/records/blocks.h"
#include "services/records/records.h"

namespace tarn::family_registry {

// Every ChartFamilyEntry block of the library, in registration order.
records::Blocks<records::ChartFamilyEntry> blocks();

}  // namespace tarn::family_registry
