// The bullet variant "compare": a ghost bar for the prior value under a thinner value bar and a red target line.
#pragma once

#include <string>

#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet::compare {

// Draws every row into the opened picture.
void render(std::string& svg, const BulletSpec& spec, const common::Prepared& prepared);

}  // namespace tarn::bullet::compare
