#include "bindings/utils/minmax.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace tarn::simd_ops {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::size_t worker_count() {
  const unsigned hw = std::thread::hardware_concurrency();
  return hw == 0 ? 1 : hw;
}

}  // namespace

MinMax scan_minmax(std::span<const double> chunk) {
  double lo = kInf;
  double hi = -kInf;
  for (double v : chunk) {
    // Both comparisons are false for NaN, which is how NaN is skipped.
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  return {lo, hi};
}

std::size_t minmax_chunk_len(std::size_t n, std::size_t workers) {
  if (workers == 0) workers = 1;
  return std::max(kMinMaxChunkFloor, n / workers);
}

MinMax find_minmax(std::span<const double> values) {
  const std::size_t n = values.size();
  if (n < kParallelMinMaxFrom) return scan_minmax(values);

  const std::size_t workers = worker_count();
  const std::size_t chunk = minmax_chunk_len(n, workers);
  const std::size_t chunks = (n + chunk - 1) / chunk;
  std::vector<MinMax> partial(chunks, MinMax{kInf, -kInf});

  auto scan_chunk = [&](std::size_t c) {
    const std::size_t begin = c * chunk;
    const std::size_t len = std::min(chunk, n - begin);
    partial[c] = scan_minmax(values.subspan(begin, len));
  };

  // Every thread, the caller included, takes the next unscanned chunk until
  // none is left; if a helper cannot be started the others simply take more.
  std::atomic<std::size_t> next{0};
  auto drain = [&] {
    for (std::size_t c = next.fetch_add(1); c < chunks; c = next.fetch_add(1)) scan_chunk(c);
  };
  const std::size_t threads = std::min(workers, chunks);
  std::vector<std::thread> helpers;
  helpers.reserve(threads);
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(drain);
    } catch (...) {
      break;
    }
  }
  drain();
  for (std::thread& h : helpers) h.join();

  // Partials are never NaN (the scan never stores one), so plain comparisons
  // combine them exactly as one serial scan would.
  MinMax all{kInf, -kInf};
  for (const MinMax& p : partial) {
    if (p.min < all.min) all.min = p.min;
    if (p.max > all.max) all.max = p.max;
  }
  return all;
}

}  // namespace tarn::simd_ops
