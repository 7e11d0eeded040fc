// The element count from which numeric code runs in parallel on the worker
// pool, and the length of the pieces a parallel run is cut into. The threshold
// follows from the pool's thread count, sampled once, at the first use.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarn::hw_profile {

struct HwProfile {
    // The smallest input length that runs in parallel.
    std::uint64_t parallel_threshold;
    // The base length of the pieces of a parallel run.
    std::uint64_t chunk_len;
};

inline constexpr std::uint64_t BASE_CHUNK_LEN = 32'768;

// The record for a pool of `workers` threads (0 is taken as 1): one worker never
// runs in parallel, more workers run in parallel from shorter inputs.
HwProfile profile_for(std::size_t workers);

// The record for the process-wide pool as it is now.
HwProfile detect();

// The process-wide record: computed by its first reader (thread-safe), never
// changed afterwards. Read as `hw_profile::HW->parallel_threshold`.
struct LazyProfile {
    const HwProfile& get() const;
    const HwProfile& operator*() const { return get(); }
    const HwProfile* operator->() const { return &get(); }
};
inline constexpr LazyProfile HW{};

}  // namespace tarn::hw_profile
