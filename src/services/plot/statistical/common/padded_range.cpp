/*
 * Widens a data range into an axis range, by a share of its width or, for finite values no wider
 * apart than the floor, by the equal-values margin. The spread functions give only the unit and
 * pad, and leave the range to the caller.
 */
#include "services/plot/statistical/common/padded_range.h"

#include <cmath>

#include "services/plot/statistical/common/extent.h"

namespace tarn::common {
namespace {

// Values 0 to 10 with floor 1 and fraction 0.1 get a pad of 1: lo -1, hi 11, span 12.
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
    if (std::isfinite(smallest) && std::isfinite(largest) && !(largest - smallest > floor)) {
        const double margin = equal_values_margin(smallest);
        PaddedRange r;
        r.lo = smallest - margin;
        r.hi = largest + margin;
        r.span = r.hi - r.lo;
        // Near the largest double a twentieth overflows: the floor taken
        // relative to the value keeps the axis a width.
        if (std::isfinite(r.lo) && std::isfinite(r.hi)) return r;
        return pad_by(smallest, largest, floor * std::fabs(smallest), fraction);
    }
    return pad_by(smallest, largest, floor, fraction);
}

double spread_unit(double smallest, double largest, double fraction) {
    const double width = std::fabs(largest - smallest);
    const bool spread = width > 1e-9 * std::fmax(std::fabs(smallest), std::fabs(largest));
    // A unit's pad takes `fraction` on each side, so a width under twice that fills less than half
    // the axis. With fraction 0.1, width 0.05 is its own unit, while 0.5 keeps 1.
    return spread && width < 2.0 * fraction ? width : 1.0;
}

double spread_pad(double smallest, double largest, double fraction) {
    return std::fmax(std::fabs(largest - smallest), spread_unit(smallest, largest, fraction)) * fraction;
}

}  // namespace tarn::common
