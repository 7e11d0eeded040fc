#include "bindings/scene_registry.h"

#include "services/plot/scene3d/scene.h"

namespace tarn::scene_registry {

namespace {

// The Scene3DEntry blocks, in registration order; each contributing module adds its
// block here. The scene catalogue takes, for each scene key, the first record of
// that name in iteration order (the block registered last first).
constexpr std::span<const records::Scene3DEntry> BLOCKS[] = {
    std::span<const records::Scene3DEntry>{scene3d::SCENE_RECORDS},
};

}  // namespace

records::Blocks<records::Scene3DEntry> blocks() { return BLOCKS; }

}  // namespace tarn::scene_registry
