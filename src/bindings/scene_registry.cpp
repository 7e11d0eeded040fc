#include "bindings/scene_registry.h"

namespace tarn::scene_registry {

namespace {

// The Scene3DEntry blocks, in registration order; each contributing module adds its
// block here.
constexpr std::span<const Scene3DEntry> BLOCKS[] = {
    std::span<const Scene3DEntry>{},
};

}  // namespace

Blocks<Scene3DEntry> blocks() { return BLOCKS; }

}  // namespace tarn::scene_registry
