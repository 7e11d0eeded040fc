// A point of an SVG path or point list in the two-decimal form: "x,y".
#pragma once

#include <string>

#include "kit/numfmt.h"

namespace tarn::common {

inline void put_point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

}  // namespace tarn::common
