// The 3D scenes: how the viewer stages the data of a 3D page (the chart's own
// marks, or a resampled field of bars), their names and their descriptions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::scene3d {

struct Scene3DVariant {
    enum Value : std::uint8_t { Default = 0, Terrain = 1, Tower = 2, Radial = 3, Podium = 4 };
    Value value = Default;

    // One leading "fr_", "en_", "fr-" or "en-" is dropped from a name longer
    // than two bytes; the rest must equal a key or alias exactly. Anything
    // else, the empty name included, is the default scene.
    static Scene3DVariant from_str(std::string_view name);

    // "default", "terrain", "tower", "radial" or "podium".
    std::string_view name() const;

    friend bool operator==(Scene3DVariant, Scene3DVariant) = default;
};

// The scene names with their aliases, row i being scene i.
std::span<const records::VariantRow> scene_rows();

// The descriptive records of the five scenes (default, tower, radial, podium,
// terrain: registration order), listed by the scene catalogue.
extern const std::array<records::Scene3DEntry, 5> SCENE_RECORDS;

}  // namespace tarn::scene3d
