// The descriptive records of the five 3D scenes, listed by the scene catalogue.
#pragma once

#include <array>

#include "services/records/records.h"

namespace tarn::scene_records {

// default, tower, radial, podium, terrain: registration order.
extern const std::array<records::Scene3DEntry, 5> SCENE_RECORDS;

}  // namespace tarn::scene_records
