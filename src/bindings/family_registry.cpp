#include "bindings/family_registry.h"

#include "bindings/installs.h"

namespace tarn::family_registry {

registry::Blocks<registry::ChartFamilyEntry> blocks() { return installs::installed().families; }

}  // namespace tarn::family_registry
