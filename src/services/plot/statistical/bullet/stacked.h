// The bullet variant "stacked": three fixed qualitative zones behind a dark value bar and a red target line.
#pragma once

#include <string>

#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet::stacked {

// Draws every row into the opened picture.
void render(std::string& svg, const BulletSpec& spec, const common::Prepared& prepared);

}  // namespace tarn::bullet::stacked
