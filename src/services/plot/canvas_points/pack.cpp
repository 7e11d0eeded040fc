#include "services/plot/canvas_points/pack.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/worker_pool.h"
#include "kit/base64.h"
#include "kit/numfmt.h"
#include "services/plot/canvas_points/page_frame.h"

namespace tarn::canvas_points {

std::string pack_points_i16_raw(std::span<const double> xs, std::span<const double> ys, double x0, double x_range,
                                double y0, double y_range, std::int32_t plot_w, std::int32_t plot_h) {
    const std::size_t n = std::min(xs.size(), ys.size());
    const double sx = static_cast<double>(plot_w) / range_at_least(x_range, 1e-12);
    const double sy = static_cast<double>(plot_h) / range_at_least(y_range, 1e-12);
    const double h = static_cast<double>(plot_h);
    std::string bytes(n * 4, '\0');
    char* const out = bytes.data();
    const double* const x = xs.data();
    const double* const y = ys.data();
    for_pack_slots(n, [&](std::size_t begin, std::size_t end) {
        // Held in locals: the byte stores could otherwise alias the captured
        // values and have them read again for every point.
        char* const to = out;
        const double* const px = x;
        const double* const py = y;
        const double ax = x0, ay = y0, kx = sx, ky = sy, top = h;
        for (std::size_t i = begin; i < end; ++i) {
            // The product is subtracted from the plot height before saturation, so
            // a NaN y stays NaN and lands on the top edge (0).
            put_i16(to + 4 * i, kit::sat_i16((px[i] - ax) * kx));
            put_i16(to + 4 * i + 2, kit::sat_i16(top - (py[i] - ay) * ky));
        }
    });
    return bytes;
}

std::string pack_points_i16(std::span<const double> xs, std::span<const double> ys, double x0, double x_range,
                            double y0, double y_range, std::int32_t plot_w, std::int32_t plot_h) {
    return b64_encode(pack_points_i16_raw(xs, ys, x0, x_range, y0, y_range, plot_w, plot_h));
}

namespace {

bool is_float32(double v) {
    if (v != v) return true;  // a NaN stays a NaN
    if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return std::isinf(v);
    return static_cast<double>(static_cast<float>(v)) == v;
}

constexpr double TENS[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int MOST_DECIMALS = 9;

// Whether `v` is exactly q / 10^k for a 32-bit q other than the NaN code
// (a NaN is the NaN code), the quotient rounded as the page's division
// rounds it; a negative zero (a value rounded to zero from below) is read
// back as 0.
bool decimal_at(double v, int k, std::int32_t& q) {
    if (v != v) {
        q = WHOLE_NAN_CODE;
        return true;
    }
    // The nearest whole number by a truncating cast (a libm rounding call
    // per value would cost more than the rest of the page); a candidate one
    // off only fails the check below, and the values take a wider form.
    const double scaled = v * TENS[k];
    if (!(std::fabs(scaled) < 2147483647.0)) return false;
    const auto whole = static_cast<std::int32_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (static_cast<double>(whole) / TENS[k] != v) return false;
    q = whole;
    return true;
}

// The fewest decimals every value is written with, as far as a first look
// tells (the next step checks each value at that count), else -1. A long
// list is looked at in ranges side by side.
int decimals_of(std::span<const double> values) {
    std::atomic<int> most{0};
    for_pack_slots(values.size(), [&](std::size_t begin, std::size_t end) {
        int k = most.load(std::memory_order_relaxed);
        std::int32_t q = 0;
        for (std::size_t i = begin; i < end && k <= MOST_DECIMALS; ++i) {
            while (k <= MOST_DECIMALS && !decimal_at(values[i], k, q)) ++k;
        }
        int seen = most.load(std::memory_order_relaxed);
        while (seen < k && !most.compare_exchange_weak(seen, k, std::memory_order_relaxed)) {
        }
    });
    const int k = most.load();
    return k <= MOST_DECIMALS ? k : -1;
}

// The values as 32-bit numbers of k decimals, little-endian; false (and the
// bytes unfinished) when one of them has no such form.
bool put_decimals(std::span<const double> values, int k, std::string& bytes) {
    bytes.resize(values.size() * sizeof(std::int32_t));
    std::atomic<bool> whole{true};
    char* const to = bytes.data();
    for_pack_slots(values.size(), [&](std::size_t begin, std::size_t end) {
        std::int32_t q = 0;
        for (std::size_t i = begin; i < end; ++i) {
            if (!decimal_at(values[i], k, q)) {
                whole.store(false, std::memory_order_relaxed);
                return;
            }
            std::memcpy(to + i * sizeof q, &q, sizeof q);
        }
    });
    return whole.load();
}

void put_floats(std::span<const double> values, std::string& bytes) {
    bytes.resize(values.size() * sizeof(float));
    char* const to = bytes.data();
    for_pack_slots(values.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const float f = static_cast<float>(values[i]);
            std::memcpy(to + i * sizeof f, &f, sizeof f);
        }
    });
}

}  // namespace

WholeValues whole_values(std::span<const double> values) {
    static_assert(std::endian::native == std::endian::little, "the pages read the values little-endian");
    WholeValues out;
    const int k = decimals_of(values);
    if (k >= 0 && put_decimals(values, k, out.narrow)) {
        out.width = 4;
        out.decimals = k;
    } else if (std::all_of(values.begin(), values.end(), is_float32)) {
        put_floats(values, out.narrow);
        out.width = 4;
    } else {
        out.narrow.clear();
        out.bytes = {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double)};
        return out;
    }
    out.bytes = out.narrow;
    return out;
}

namespace {

template <class Level>
std::string pack_levels_raw(std::span<const double> values, std::int32_t pixels, double start, double range,
                            Level level) {
    const std::size_t n = values.size();
    const double scale = static_cast<double>(pixels) / range_at_least(range, 1e-12);
    std::string bytes(n * 2, '\0');
    char* out = bytes.data();
    for_pack_slots(n, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) put_i16(out + 2 * i, level((values[i] - start) * scale));
    });
    return bytes;
}

}  // namespace

std::string pack_scalar_i16_raw(std::span<const double> values, std::int32_t pixels, double start, double range) {
    return pack_levels_raw(values, pixels, start, range, [](double v) { return kit::sat_i16(v); });
}

std::string pack_scalar_i16(std::span<const double> values, std::int32_t pixels, double start, double range) {
    return b64_encode(pack_scalar_i16_raw(values, pixels, start, range));
}

std::string pack_level_i16(std::span<const double> values, std::int32_t pixels, double start, double range) {
    const double top = static_cast<double>(std::max(pixels, 0));
    return b64_encode(pack_levels_raw(values, pixels, start, range, [top](double v) {
        return kit::sat_i16(v < 0 ? 0 : v > top ? top : v);  // NaN fails both tests
    }));
}

void b64_append(std::string& out, std::string_view bytes) {
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t at = out.size();
    out.resize(at + kit::base64_len(bytes.size()));
    char* text = out.data() + at;
    if (bytes.size() < B64_PIECE) {
        kit::base64_encode_to(text, src, bytes.size());
        return;
    }
    // Piece k covers input bytes [k * B64_PIECE, ...) and output characters
    // [k * B64_PIECE / 3 * 4, ...): every piece but the last is whole groups.
    constexpr std::size_t PIECE_TEXT = B64_PIECE / 3 * 4;
    const std::size_t pieces = (bytes.size() + B64_PIECE - 1) / B64_PIECE;
    core::worker_pool::for_each_chunk(pieces, 1, [&](std::size_t k, std::size_t, std::size_t) {
        const std::size_t from = k * B64_PIECE;
        const std::size_t len = std::min(B64_PIECE, bytes.size() - from);
        kit::base64_encode_to(text + k * PIECE_TEXT, src + from, len);
    });
}

std::string b64_encode(std::string_view bytes) {
    std::string text;
    b64_append(text, bytes);
    return text;
}

}  // namespace tarn::canvas_points
