// Registry of the 3D scene records (read by the scene catalogue).
#pragma once

#include "services/records/blocks.h"
#include "services/records/records.h"

namespace tarn::scene_registry {

// Every Scene3DEntry block of the library, in registration order.
records::Blocks<records::Scene3DEntry> blocks();

}  // namespace tarn::scene_registry
