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

}  // namespace tarn::common
