// The bullet family's page: the render input's variant.
#pragma once

#include <string>

#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet {

// The complete page, or the empty text when there is no row.
std::string render_bullet_html(const BulletSpec& spec);

}  // namespace tarn::bullet
