// How much page text to reserve before drawing a chart whose size grows with
// its data (one path point per label and series).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarn::common {

// The most a page reserves up front; a larger page grows past it as it is
// written.
inline constexpr std::size_t PAGE_RESERVE_CAP = std::size_t{64} << 20;

// `points` marks of about `bytes_per_point` bytes each beside `fixed` bytes of
// shell and frame, multiplied and added with saturation and held at
// PAGE_RESERVE_CAP. Throws std::bad_alloc when that estimate is more than the
// machine's memory could hold, so an absurd request fails as an allocation
// failure instead of a page the system cannot give.
std::size_t page_reserve(std::uint64_t points, std::uint64_t bytes_per_point, std::uint64_t fixed);

}  // namespace tarn::common
