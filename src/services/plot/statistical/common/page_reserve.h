// How much room a renderer reserves for its page up front: marks times their
// usual size plus the fixed part, computed in 64 bits without wrapping and
// held to a cap, so that no request's sizes ask for an absurd reservation.
// A page that outgrows its reservation still grows as any text does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/numfmt.h"

namespace tarn::common {

inline constexpr std::uint64_t PAGE_RESERVE_CAP = std::uint64_t{1} << 28;  // 256 MiB

inline std::size_t page_reserve(std::uint64_t marks, std::uint64_t bytes_each, std::uint64_t fixed) {
    const std::uint64_t want = kit::sat_add_u64(kit::sat_mul_u64(marks, bytes_each), fixed);
    return static_cast<std::size_t>(want < PAGE_RESERVE_CAP ? want : PAGE_RESERVE_CAP);
}

}  // namespace tarn::common
