#include "bindings/family_registry.h"

#include "services/plot/statistical/bar/install.h"

namespace tarn::family_registry {

namespace {

// The ChartFamilyEntry blocks, in registration order; each contributing module adds its
// block here.
constexpr std::span<const ChartFamilyEntry> BLOCKS[] = {
    std::span<const ChartFamilyEntry>{bar::FAMILY_RECORDS},
};

}  // namespace

Blocks<ChartFamilyEntry> blocks() { return BLOCKS; }

}  // namespace tarn::family_registry
