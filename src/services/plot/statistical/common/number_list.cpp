#include "services/plot/statistical/common/number_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/worker_pool.h"
#include "kit/int_text.h"
#include "kit/numfmt.h"

namespace tarn::common {
namespace {

// Numbers per part: below this a list is written on the calling thread, as a
// hand-off to the pool costs more than it saves.
constexpr std::size_t PART = 16384;
// Numbers gathered in a block on the stack before one append.
constexpr std::size_t BLOCK_BYTES = 4096;

// Writes `values` (comma before each but the first when `leading_comma` is
// false) with `write(at, v)`, which takes at most `most` bytes.
template <class T, class Write>
void put_run(std::string& out, std::span<const T> values, bool leading_comma, std::size_t most, Write write) {
    char block[BLOCK_BYTES];
    char* at = block;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (static_cast<std::size_t>(block + BLOCK_BYTES - at) < most + 1) {
            out.append(block, static_cast<std::size_t>(at - block));
            at = block;
        }
        if (i > 0 || leading_comma) *at++ = ',';
        at = write(at, values[i]);
    }
    out.append(block, static_cast<std::size_t>(at - block));
}

template <class T, class Write>
void put_list(std::string& out, std::span<const T> values, std::size_t most, Write write) {
    if (values.size() <= PART) {
        put_run(out, values, false, most, write);
        return;
    }
    std::vector<std::string> parts(core::worker_pool::chunk_count(values.size(), PART));
    core::worker_pool::for_each_chunk(values.size(), PART, [&](std::size_t c, std::size_t begin, std::size_t end) {
        parts[c].reserve((end - begin) * (most + 1));
        put_run(parts[c], values.subspan(begin, end - begin), begin > 0, most, write);
    });
    std::size_t total = out.size();
    for (const std::string& part : parts) total += part.size();
    out.reserve(total);
    for (const std::string& part : parts) out += part;
}

}  // namespace

void put_f2_list(std::string& out, std::span<const double> values) {
    put_list(out, values, kit::F2_BYTES, [](char* at, double v) { return kit::write_f2(at, v); });
}

namespace {

// The decimals of a coordinate list: 2 for the two-decimal form, -1 for
// whole numbers of a list beyond its range, else the decimals of the fixed
// form.
int coordinate_decimals(std::span<const double> values) {
    // One pass the compiler can run several values at a time (NaN passes
    // both comparisons by); a list that holds an infinity is read again
    // without its infinities.
    double lo = INFINITY, hi = -INFINITY;
    for (double v : values) {
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    if (std::isinf(lo) || std::isinf(hi)) {
        lo = INFINITY;
        hi = -INFINITY;
        for (double v : values) {
            if (!std::isfinite(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (!(lo <= hi)) return 2;  // no finite value
    const double most = std::max(std::fabs(lo), std::fabs(hi));
    if (most >= 1e15) return -1;
    const double span = hi > lo ? hi - lo : most;
    if (!(span > 0) || span >= 0.1) return 2;
    return static_cast<int>(std::clamp(std::ceil(3 - std::log10(span)), 3.0, 40.0));
}

}  // namespace

void put_coordinate_list(std::string& out, std::span<const double> values) {
    const int decimals = coordinate_decimals(values);
    if (decimals == 2) {
        put_f2_list(out, values);
        return;
    }
    const int fixed = std::max(decimals, 0);
    put_list(out, values, kit::FIXED_BYTES, [fixed](char* at, double v) {
        return std::isfinite(v) ? kit::write_fixed(at, v, fixed) : kit::write_f2(at, v);
    });
}

void put_i32_list(std::string& out, std::span<const std::int64_t> values) {
    put_list(out, values, kit::INT_BYTES,
             [](char* at, std::int64_t v) { return kit::write_int(at, static_cast<std::int32_t>(v)); });
}

}  // namespace tarn::common
