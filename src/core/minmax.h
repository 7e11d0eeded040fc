// Extent of a numeric column in one read, in parallel on the process-wide
// worker pool for long columns. Renderers need it before they can scale
// anything.
#pragma once

#include <cstddef>
#include <span>

namespace tarn::simd_ops {

struct MinMax {
    double min;
    double max;
};

// Columns shorter than this are scanned on the calling thread.
inline constexpr std::size_t PARALLEL_MIN_MAX_FROM = 50'000;
// No parallel chunk is shorter than this.
inline constexpr std::size_t MIN_MAX_CHUNK_FLOOR = 12'500;

// Serial scan of one piece. NaN is skipped; infinities count like ordinary
// values. An empty or all-NaN piece answers (+inf, -inf).
MinMax scan_minmax(std::span<const double> chunk);

// Minimum and maximum of the whole column; same answer as the serial scan.
// Callers recognise a column without a usable value by (+inf, -inf).
MinMax find_minmax(std::span<const double> values);

// The extent of the finite values only (NaN and the infinities skipped), for
// scales that must not be stretched to infinity by one infinite value; same
// conventions otherwise.
MinMax find_finite_minmax(std::span<const double> values);
MinMax find_finite_minmax_on(std::span<const double> values, std::size_t workers);

// `find_minmax` as it runs with a pool of `workers` threads (the chunk lengths
// follow from this count; the chunks still run on the one pool). Lets every
// pool size be checked on any machine.
MinMax find_minmax_on(std::span<const double> values, std::size_t workers);

// The chunk length the parallel path uses for n values on `workers` threads:
// max(12,500, n / workers).
std::size_t minmax_chunk_len(std::size_t n, std::size_t workers);

}  // namespace tarn::simd_ops
