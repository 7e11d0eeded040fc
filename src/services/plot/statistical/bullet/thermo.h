// The bullet variant "thermo": every row an upright thermometer (tube, value
// fill rising from the foot, bulb, target bar, label under the column), the
// columns side by side. It lays out and ends its page itself.
#pragma once

#include <string>

#include "services/plot/statistical/bullet/spec.h"

namespace tarn::bullet::thermo {

// The complete page, or the empty text when there is no row. The picture is
// the requested height high and at least 90 pixels a column (plus 60) wide.
std::string render(const BulletSpec& spec);

}  // namespace tarn::bullet::thermo
