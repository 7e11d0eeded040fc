// The bullet variant "segmented": red, amber and green zones at fixed fractions of the row's scale behind a dark value bar.
#pragma once

#include <string>

#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet::segmented {

// Draws every row into the opened picture.
void render(std::string& svg, const BulletSpec& spec, const common::Prepared& prepared);

}  // namespace tarn::bullet::segmented
