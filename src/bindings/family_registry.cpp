/*
 * Hands out the family blocks collected by the installs, running them on first use.
 */
#include "bindings/family_registry.h"

#include "bindings/installs.h"

namespace tarn::family_registry {

records::Blocks<records::ChartFamilyEntry> blocks() { return installs::installed().families; }

}  // namespace tarn::family_registry
