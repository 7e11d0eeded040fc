// The bullet variant "minimal": a hairline track, a thin rounded value bar and a short target tick.
#pragma once

#include <string>

#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet::minimal {

// Draws every row into the opened picture.
void render(std::string& svg, const BulletSpec& spec, const common::Prepared& prepared);

}  // namespace tarn::bullet::minimal
