// Registry of the 3D scene records (read by the scene catalogue).
#pragma once

#include "bindings/registry_types.h"

namespace tarn::scene_registry {

// Every Scene3DEntry block of the library, in registration order.
Blocks<Scene3DEntry> blocks();

}  // namespace tarn::scene_registry
