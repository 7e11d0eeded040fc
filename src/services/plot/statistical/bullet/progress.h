// The bullet variant "progress": a pill filled with a gradient to the value's share of the row scale, with its percentage.
#pragma once

#include <string>

#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet::progress {

// Draws every row into the opened picture.
void render(std::string& svg, const BulletSpec& spec, const common::Prepared& prepared);

}  // namespace tarn::bullet::progress
