/*
 * Maps the pool's thread count to a parallel threshold and keeps the first answer for the whole
 * process.
 */
#include "core/hw_profile.h"

#include <limits>

#include "core/worker_pool.h"

namespace tarn::hw_profile {

HwProfile profile_for(std::size_t workers) {
    std::uint64_t threshold = 4'096;
    if (workers <= 1) {
        // Callers go serial while n < threshold, so the largest value keeps a single worker off
        // the parallel path.
        threshold = std::numeric_limits<std::uint64_t>::max();
    } else if (workers == 2) {
        threshold = 65'536;
    } else if (workers <= 4) {
        threshold = 32'768;
    } else if (workers <= 8) {
        threshold = 8'192;
    }
    return {threshold, BASE_CHUNK_LEN};
}

HwProfile detect() { return profile_for(core::worker_pool::worker_count()); }

const HwProfile& LazyProfile::get() const {
    static const HwProfile profile = detect();
    return profile;
}

}  // namespace tarn::hw_profile
