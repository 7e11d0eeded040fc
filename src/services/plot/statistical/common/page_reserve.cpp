/*
 * Estimates a page's size with saturating arithmetic, so huge counts cannot wrap round to a small
 * number.
 */
#include "services/plot/statistical/common/page_reserve.h"

#include <algorithm>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"

namespace tarn::common {

std::size_t page_reserve(std::uint64_t points, std::uint64_t bytes_per_point, std::uint64_t fixed) {
    const std::uint64_t estimate = kit::sat_add_u64(kit::sat_mul_u64(points, bytes_per_point), fixed);
    // The memory check gets the estimate before the cap, the caller only the capped figure.
    kit::require_memory(static_cast<std::size_t>(std::min<std::uint64_t>(estimate, SIZE_MAX)), 1);
    return static_cast<std::size_t>(std::min<std::uint64_t>(estimate, PAGE_RESERVE_CAP));
}

}  // namespace tarn::common
