#include "services/plot/statistical/common/padded_range.h"

#include <cmath>

namespace tarn::common {
namespace {

PaddedRange pad_by(double smallest, double largest, double floor, double fraction) {
    const double width = largest - smallest;
    const double pad = (width > floor ? width : floor) * fraction;
    PaddedRange r;
    r.lo = smallest - pad;
    r.hi = largest + pad;
    r.span = r.hi - r.lo;
    return r;
}

}  // namespace

PaddedRange padded_range(double smallest, double largest, double floor, double fraction) {
    const PaddedRange r = pad_by(smallest, largest, floor, fraction);
    const double magnitude = std::fabs(smallest);
    if (r.span == 0.0 && magnitude > 1.0) return pad_by(smallest, largest, floor * magnitude, fraction);
    return r;
}

PaddedRange padded_axis(double smallest, double largest, double floor, double fraction) {
    if (largest - smallest > floor) return pad_by(smallest, largest, floor, fraction);
    const double magnitude = std::fabs(smallest);
    const PaddedRange r = pad_by(smallest, largest, magnitude > 0.0 ? magnitude : 1.0, fraction);
    // Near the largest double even that width is lost (or overflows).
    if (r.span > 0.0 && std::isfinite(r.span)) return r;
    return padded_range(smallest, largest, floor, fraction);
}

}  // namespace tarn::common
