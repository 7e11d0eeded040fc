// The bar family's catalogue record, listed by the variant catalogue.
#pragma once

#include <array>

#include "bindings/registry_types.h"

namespace tarn::bar {

// Family "bar": the variant table of `BarVariant` and its default key.
extern const std::array<ChartFamilyEntry, 1> FAMILY_RECORDS;

}  // namespace tarn::bar
