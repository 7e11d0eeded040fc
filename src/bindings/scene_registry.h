// Registry of the 3D scene records (read by the scene catalogue).
#pragma once

#include "services/registry/records.h"
#include "services/registry/blocks.h"

namespace tarn::scene_registry {

// Every Scene3DEntry block of the library, in registration order.
registry::Blocks<registry::Scene3DEntry> blocks();

}  // namespace tarn::scene_registry
