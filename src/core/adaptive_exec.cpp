/*
 * Turns a shared level into a larger threshold and a shorter chunk; both getters clamp the level
 * themselves, so 9 acts as 4.
 */
#include "core/adaptive_exec.h"

#include <algorithm>
#include <limits>

namespace tarn::adaptive_exec {

void raise_level(std::atomic<std::uint64_t>& level) {
    std::uint64_t now = level.load();
    // A failed exchange reloads `now`, so the cap is tested again before each retry.
    while (now < MAX_LEVEL && !level.compare_exchange_weak(now, now + 1)) {}
}

std::uint64_t effective_threshold(const hw_profile::HwProfile& profile, std::uint64_t level) {
    level = std::min(level, MAX_LEVEL);
    const std::uint64_t t = profile.parallel_threshold;
    // Tested before shifting, because `t << level` would silently drop the high bits.
    if (t > (std::numeric_limits<std::uint64_t>::max() >> level)) return std::numeric_limits<std::uint64_t>::max();
    return t << level;
}

std::uint64_t effective_chunk_len(const hw_profile::HwProfile& profile, std::uint64_t level) {
    level = std::min(level, MAX_LEVEL);
    return std::max(MIN_CHUNK_LEN, profile.chunk_len >> level);
}

}  // namespace tarn::adaptive_exec
