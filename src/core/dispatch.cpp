#include "core/dispatch.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/adaptive_exec.h"
#include "core/worker_pool.h"
#include "kit/text.h"

namespace tarn::dispatch {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr int MAX_ATTEMPTS = 5;

ParStats serial_stats(std::span<const double> values) {
    ParStats s{INFINITE, -INFINITE, 0.0, values.size()};
    for (double v : values) {
        s.sum += v;
        // Both comparisons are false for NaN, which is how NaN is skipped; the
        // selects compile to branch-free minimum and maximum instructions
        // that keep exactly these semantics.
        s.min = v < s.min ? v : s.min;
        s.max = v > s.max ? v : s.max;
    }
    return s;
}

double serial_squares(std::span<const double> values, double mean) {
    double s = 0.0;
    for (double v : values) s += (v - mean) * (v - mean);
    return s;
}

ParStats stats_attempt(std::span<const double> values, const hw_profile::HwProfile& profile, std::uint64_t level,
                       std::uint64_t chunk_len, const ChunkHook* hook) {
    const std::size_t n = values.size();
    if (n < adaptive_exec::effective_threshold(profile, level)) return serial_stats(values);

    std::vector<ParStats> partial(core::worker_pool::chunk_count(n, chunk_len));
    core::worker_pool::for_each_chunk(n, chunk_len, [&](std::size_t c, std::size_t begin, std::size_t end) {
        if (hook != nullptr) (*hook)(c);
        partial[c] = serial_stats(values.subspan(begin, end - begin));
    });
    ParStats all{INFINITE, -INFINITE, 0.0, n};
    for (const ParStats& p : partial) {
        if (p.min < all.min) all.min = p.min;
        if (p.max > all.max) all.max = p.max;
        all.sum += p.sum;
    }
    return all;
}

}  // namespace

ParStats stats_par_on(std::span<const double> values, const hw_profile::HwProfile& profile,
                      std::atomic<std::uint64_t>& level, const ChunkHook* hook) {
    if (values.empty()) return {0.0, 0.0, 0.0, 0};
    const std::uint64_t chunk_len = adaptive_exec::effective_chunk_len(profile, level.load());
    for (int attempt = 1;; ++attempt) {
        try {
            return stats_attempt(values, profile, level.load(), chunk_len, hook);
        } catch (...) {
            if (attempt == MAX_ATTEMPTS) throw;
            adaptive_exec::raise_level(level);
        }
    }
}

ParStats stats_par(std::span<const double> values) {
    return stats_par_on(values, *hw_profile::HW, adaptive_exec::DEGRADE);
}

double std_dev_par_on(std::span<const double> values, double mean, const hw_profile::HwProfile& profile,
                      std::uint64_t level, const ChunkHook* hook) {
    const std::size_t n = values.size();
    if (n < 2) return 0.0;
    const std::uint64_t chunk_len = adaptive_exec::effective_chunk_len(profile, level);
    double squares = 0.0;
    if (n < adaptive_exec::effective_threshold(profile, level)) {
        squares = serial_squares(values, mean);
    } else {
        std::vector<double> partial(core::worker_pool::chunk_count(n, chunk_len));
        core::worker_pool::for_each_chunk(n, chunk_len, [&](std::size_t c, std::size_t begin, std::size_t end) {
            if (hook != nullptr) (*hook)(c);
            partial[c] = serial_squares(values.subspan(begin, end - begin), mean);
        });
        for (double p : partial) squares += p;
    }
    return std::sqrt(squares / static_cast<double>(n - 1));
}

double std_dev_par(std::span<const double> values, double mean) {
    return std_dev_par_on(values, mean, *hw_profile::HW, adaptive_exec::DEGRADE.load());
}

namespace {

struct MimeByEnding {
    std::string_view ending;
    std::string_view mime;
};

constexpr std::array<MimeByEnding, 6> IMAGE_TYPES{{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".svg", "image/svg+xml"},
}};

}  // namespace

std::string guess_mime(std::string_view name, std::string_view fallback) {
    // Folding A-Z alone decides the same as full Unicode lower-casing here: the
    // endings are ASCII, and no other character lower-cases to one of their
    // letters or the dot, so only A-Z can turn into a matching byte. A name
    // whose lower-cased form is shorter than four bytes cannot end in any of them.
    const std::string lower = kit::ascii_lower(name);
    for (const auto& t : IMAGE_TYPES)
        if (lower.ends_with(t.ending)) return std::string(t.mime);
    return std::string(fallback);
}

}  // namespace tarn::dispatch
