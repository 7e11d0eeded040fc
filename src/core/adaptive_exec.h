// The process-wide degradation level of the statistics kernels. A failed
// parallel run raises it; each step doubles the input length from which the
// kernels go parallel and halves the pieces they cut, for every later call.
// Nothing lowers it while the process lives.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/hw_profile.h"

namespace tarn::adaptive_exec {

inline constexpr std::uint64_t MAX_LEVEL = 4;
// Pieces of a parallel run are never shorter than this.
inline constexpr std::uint64_t MIN_CHUNK_LEN = 64;

inline std::atomic<std::uint64_t> DEGRADE{0};

// Raises `level` by one step, never above MAX_LEVEL; concurrent callers each
// move it one step at most.
void raise_level(std::atomic<std::uint64_t>& level);

// The threshold shifted left by `level` (an overflowing shift stays at the
// largest count: a threshold that was "never" stays "never").
std::uint64_t effective_threshold(const hw_profile::HwProfile& profile, std::uint64_t level);
// The chunk length shifted right by `level`, never below MIN_CHUNK_LEN.
std::uint64_t effective_chunk_len(const hw_profile::HwProfile& profile, std::uint64_t level);

}  // namespace tarn::adaptive_exec
