// The statistics kernels shared by the data frames, the datasets and the
// renderers, and the MIME type guess of embedded files.
//
// The kernel bodies (`*_on`) take the profile and the level as arguments so
// every pool size and every level can be exercised on any machine; the public
// entries pass `hw_profile::HW` and `adaptive_exec::DEGRADE`.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/hw_profile.h"

namespace tarn::dispatch {

struct ParStats {
    double min;
    double max;
    double sum;
    std::uint64_t count;  // the input length, NaN values included
};

// Called at the start of every parallel chunk; a hook that throws makes the
// attempt fail. Only tests set it.
using ChunkHook = std::function<void(std::size_t chunk)>;

// Minimum, maximum (NaN ignored), sum (NaN makes it NaN) and count in one pass.
// An empty input answers all zeros. A failed parallel attempt raises the level
// and is repeated, at most four times; the fifth failure reaches the caller.
ParStats stats_par(std::span<const double> values);
ParStats stats_par_on(std::span<const double> values, const hw_profile::HwProfile& profile,
                      std::atomic<std::uint64_t>& level, const ChunkHook* hook = nullptr);

// Sample standard deviation of `values` around the caller's `mean`; 0 for fewer
// than two values. Never repeated: a failure reaches the caller.
double std_dev_par(std::span<const double> values, double mean);
double std_dev_par_on(std::span<const double> values, double mean, const hw_profile::HwProfile& profile,
                      std::uint64_t level, const ChunkHook* hook = nullptr);

// The image MIME type of a file name's ending (.png .jpg .jpeg .gif .webp .svg,
// any case), or `fallback` for every other name.
std::string guess_mime(std::string_view name, std::string_view fallback);

}  // namespace tarn::dispatch
