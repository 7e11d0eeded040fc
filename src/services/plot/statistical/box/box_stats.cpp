#include "services/plot/statistical/box/box_stats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <vector>

#include "core/worker_pool.h"
#include "services/ml/sorting.h"

namespace tarn::box {
namespace {

// From this many finite values on, the quartiles are read by selection and
// the mean from the exact sum; below, one sort serves both.
constexpr std::size_t SELECTED_FROM = std::size_t{1} << 12;

// Quantile p of a sorted, non-empty list by linear interpolation between the
// two neighbours around position p * (n - 1).
double quantile(const std::vector<double>& s, double p) {
    const double pos = p * static_cast<double>(s.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(pos));
    const std::size_t hi = std::min(static_cast<std::size_t>(std::ceil(pos)), s.size() - 1);
    if (lo == hi) return s[lo];
    return s[lo] + (pos - static_cast<double>(lo)) * (s[hi] - s[lo]);
}

// Fences and whiskers of a summary whose quartiles are set; `s` sorted. The
// outliers are those before the first value inside the fences and those
// after the last one.
void fence_sorted(BoxStats& b, const std::vector<double>& s) {
    const double reach = (b.q3 - b.q1) * WHISKER_REACH;
    const double lower_fence = b.q1 - reach;
    const double upper_fence = reach + b.q3;
    const auto inside = std::find_if(s.begin(), s.end(), [&](double v) { return v >= lower_fence; });
    const auto past = std::find_if(s.rbegin(), s.rend(), [&](double v) { return v <= upper_fence; }).base();
    b.whisker_lo = inside != s.end() ? std::min(b.q1, *inside) : b.q1;
    b.whisker_hi = past != s.begin() ? std::max(b.q3, *(past - 1)) : b.q3;
    b.outliers.assign(s.begin(), inside);
    b.outliers.insert(b.outliers.end(), std::max(inside, past), s.end());
}

// Zeros are the only finite values that compare equal and differ: the run of
// them in a sorted list holding every zero takes the signs of the zeros in
// input order (a list holding none is left as it is).
void sign_zeros(std::vector<double>& sorted, const std::vector<bool>& zero_signs) {
    auto zeros = std::lower_bound(sorted.begin(), sorted.end(), 0.0);
    if (zeros == sorted.end() || *zeros != 0.0) return;
    for (const bool negative : zero_signs) *zeros++ = negative ? -0.0 : 0.0;
}

BoxStats sorted_summary(std::vector<double> s, const std::vector<bool>& zero_signs) {
    // The order of a stable sort, so 0.0 and -0.0 keep their input order and
    // the mean below adds the same values in the same order for any
    // permutation of distinct values. Any sort (the shared one is a good deal
    // faster on large groups than comparing) followed by the zeros' signs in
    // input order gives it.
    ml::sorting::sort_ascending(s);
    sign_zeros(s, zero_signs);
    BoxStats b;
    b.n = s.size();
    b.q1 = quantile(s, 0.25);
    b.median = quantile(s, 0.5);
    b.q3 = quantile(s, 0.75);
    fence_sorted(b, s);
    double sum = -0.0;
    for (double v : s) sum += v;
    b.mean = sum / static_cast<double>(b.n);
    return b;
}

// The sum of doubles rounded once, whatever their order (the partials of
// two-sums, each exact, added with the last rounding corrected); false when
// a partial overflows. Meant for a few terms.
bool rounded_sum(std::span<const double> terms, double& out) {
    std::vector<double> partials;
    for (double x : terms) {
        std::size_t kept = 0;
        for (double y : partials) {
            if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
            const double hi = x + y;
            const double lo = y - (hi - x);
            if (lo != 0.0) partials[kept++] = lo;
            x = hi;
        }
        if (!std::isfinite(x)) return false;
        partials.resize(kept);
        partials.push_back(x);
    }
    std::size_t n = partials.size();
    double hi = 0.0;
    if (n > 0) {
        double lo = 0.0;
        hi = partials[--n];
        while (n > 0) {
            const double x = hi;
            const double y = partials[--n];
            hi = x + y;
            lo = y - (hi - x);
            if (lo != 0.0) break;
        }
        // Half-way between two doubles: the partial below decides the way.
        if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
            const double y = lo * 2.0;
            const double x = hi + y;
            if (y == x - hi) hi = x;
        }
    }
    out = hi;
    return true;
}

// The exact sum of finite values rounded once: every value's significand is
// added, as an integer, to the count of its exponent (no rounding, in any
// order), and the counts, cut into pieces a double holds exactly, are added
// by `rounded_sum`. False when the sum overflows.
bool exact_sum(std::span<const double> values, double& out) {
    constexpr std::size_t EXPONENTS = 2048;
    constexpr std::uint64_t FRACTION = (std::uint64_t{1} << 52) - 1;
    // Two tables, for the values at even and odd places, so that one
    // addition need not wait for the one before it to the same exponent.
    std::vector<__int128> counts(2 * EXPONENTS, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(values[i]);
        const auto exponent = static_cast<std::size_t>((bits >> 52) & 0x7ff);
        // A subnormal's significand counts in units of the smallest normal's.
        const std::uint64_t significand = exponent != 0 ? (bits & FRACTION) | (FRACTION + 1) : bits & FRACTION;
        const auto signed_significand = static_cast<__int128>(significand);
        counts[(i & 1) * EXPONENTS + (exponent != 0 ? exponent : 1)] +=
            (bits >> 63) != 0 ? -signed_significand : signed_significand;
    }
    // Count e stands for count * 2^(e - 1075); cut into 32-bit pieces, each
    // piece is an integer times a power of two no smaller than 2^-1074.
    std::vector<double> pieces;
    for (std::size_t e = 1; e < EXPONENTS; ++e) {
        const __int128 count = counts[e] + counts[EXPONENTS + e];
        if (count == 0) continue;
        const bool negative = count < 0;
        auto magnitude = static_cast<unsigned __int128>(negative ? -count : count);
        for (int shift = 0; magnitude != 0; shift += 32, magnitude >>= 32) {
            const auto piece = static_cast<double>(static_cast<std::uint32_t>(magnitude));
            if (piece != 0.0) pieces.push_back(std::ldexp(negative ? -piece : piece, static_cast<int>(e) - 1075 + shift));
        }
    }
    return rounded_sum(pieces, out);
}

// The summary of many values without sorting them: the order statistics the
// quartiles interpolate between are selected, fences and outliers found in
// one pass, and the mean taken from the exact sum (the sum rounded once, so
// no order of adding matters).
BoxStats selected_summary(std::vector<double> s, const std::vector<bool>& zero_signs, std::size_t negatives) {
    const std::size_t n = s.size();
    const double last = static_cast<double>(n - 1);
    constexpr std::array<double, 3> SHARES{0.25, 0.5, 0.75};
    std::array<double, 3> pos{};
    std::array<std::size_t, 3> lo{}, hi{};
    std::vector<std::size_t> ranks;
    for (std::size_t q = 0; q < SHARES.size(); ++q) {
        pos[q] = SHARES[q] * last;
        lo[q] = static_cast<std::size_t>(std::floor(pos[q]));
        hi[q] = std::min(static_cast<std::size_t>(std::ceil(pos[q])), n - 1);
        ranks.push_back(lo[q]);
        ranks.push_back(hi[q]);
    }
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    std::vector<double> at = ml::sorting::ranked_values(s, ranks);
    // A zero in the run of zeros shows the sign of the zero in that place.
    for (std::size_t r = 0; r < ranks.size(); ++r)
        if (at[r] == 0.0) at[r] = zero_signs[ranks[r] - negatives] ? -0.0 : 0.0;
    auto value = [&](std::size_t rank) {
        return at[static_cast<std::size_t>(std::lower_bound(ranks.begin(), ranks.end(), rank) - ranks.begin())];
    };
    auto interpolated = [&](std::size_t q) {
        const double a = value(lo[q]);
        if (lo[q] == hi[q]) return a;
        return a + (pos[q] - static_cast<double>(lo[q])) * (value(hi[q]) - a);
    };
    BoxStats b;
    b.n = n;
    b.q1 = interpolated(0);
    b.median = interpolated(1);
    b.q3 = interpolated(2);

    // As over the sorted values: the values before the first one at or above
    // the lower fence are outliers (all of them when the fences are NaN), and
    // those after the last one at or below the upper fence.
    const double reach = (b.q3 - b.q1) * WHISKER_REACH;
    const double lower_fence = b.q1 - reach;
    const double upper_fence = reach + b.q3;
    std::vector<double> low, high;
    bool any_inside_low = false, any_inside_high = false;
    double first_inside = 0.0, last_inside = 0.0;
    for (double v : s) {
        if (!(v >= lower_fence)) {
            low.push_back(v);
        } else if (!any_inside_low || v < first_inside) {
            first_inside = v;
            any_inside_low = true;
        }
        if (!(v <= upper_fence)) {
            high.push_back(v);
        } else if (!any_inside_high || v > last_inside) {
            last_inside = v;
            any_inside_high = true;
        }
    }
    if (first_inside == 0.0 && any_inside_low) first_inside = zero_signs.front() ? -0.0 : 0.0;
    if (last_inside == 0.0 && any_inside_high) last_inside = zero_signs.back() ? -0.0 : 0.0;
    b.whisker_lo = any_inside_low ? std::min(b.q1, first_inside) : b.q1;
    b.whisker_hi = any_inside_high ? std::max(b.q3, last_inside) : b.q3;
    ml::sorting::sort_ascending(low);
    ml::sorting::sort_ascending(high);
    sign_zeros(low, zero_signs);
    sign_zeros(high, zero_signs);
    // The upper outliers start after the lower ones even where the two
    // would overlap.
    const std::size_t skipped = low.size() > n - high.size() ? low.size() - (n - high.size()) : 0;
    b.outliers = std::move(low);
    b.outliers.insert(b.outliers.end(), high.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, high.size())),
                      high.end());

    double sum = 0.0;
    if (!exact_sum(s, sum)) return sorted_summary(std::move(s), zero_signs);
    // A sum of zeros alone keeps the sign the zeros give it added in order.
    if (sum == 0.0 && zero_signs.size() == n)
        sum = std::all_of(zero_signs.begin(), zero_signs.end(), [](bool negative) { return negative; }) ? -0.0 : 0.0;
    b.mean = sum / static_cast<double>(n);
    return b;
}

}  // namespace

BoxStats compute_box(std::span<const double> values) {
    std::vector<double> s;
    s.reserve(values.size());
    bool zeros = false;
    std::size_t negatives = 0;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        s.push_back(v);
        zeros |= v == 0.0;
        negatives += v < 0.0;
    }
    std::vector<bool> zero_signs;
    if (zeros)
        for (double v : s)
            if (v == 0.0) zero_signs.push_back(std::signbit(v));
    if (s.empty()) return BoxStats{};
    if (s.size() < SELECTED_FROM) return sorted_summary(std::move(s), zero_signs);
    return selected_summary(std::move(s), zero_signs, negatives);
}
std::vector<BoxStats> compute_boxes(std::span<const std::span<const double>> groups) {
    // Below this many values in all, the pool costs more than it saves.
    constexpr std::size_t PARALLEL_FROM = 1 << 16;
    std::vector<BoxStats> stats(groups.size());
    std::size_t total = 0;
    for (const std::span<const double> g : groups) total += g.size();
    if (groups.size() < 2 || total < PARALLEL_FROM) {
        for (std::size_t i = 0; i < groups.size(); ++i) stats[i] = compute_box(groups[i]);
        return stats;
    }
    core::worker_pool::for_each_chunk(groups.size(), 1, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) stats[i] = compute_box(groups[i]);
    });
    return stats;
}

}  // namespace tarn::box
