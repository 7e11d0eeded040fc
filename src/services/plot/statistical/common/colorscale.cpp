/*
 * Turns a scale name and a position into one packed colour by interpolating linearly between
 * evenly spaced stops. A constant table links each name to one of the stop arrays; the chosen row,
 * the clamped position and the number of stops then give a stop index and a fraction. The three
 * 8-bit channels are mixed separately and packed again. Nothing here is mutable, so calls do not
 * affect each other.
 */
#include "services/plot/statistical/common/colorscale.h"

#include <array>
#include <cmath>
#include <span>

#include "kit/text.h"

namespace tarn::common {
namespace {

constexpr std::array<std::uint32_t, 5> VIRIDIS{0x440154, 0x3b528b, 0x21908c, 0x5dc863, 0xfde725};
constexpr std::array<std::uint32_t, 6> PLASMA{0x0d0887, 0x6a00a8, 0xb12a90, 0xe16462, 0xfca636, 0xf0f921};
constexpr std::array<std::uint32_t, 6> INFERNO{0x000004, 0x420a68, 0x932667, 0xdd513a, 0xfca50a, 0xfcffa4};
constexpr std::array<std::uint32_t, 6> MAGMA{0x000004, 0x3b0f70, 0x8c2981, 0xde4968, 0xfe9f6d, 0xfcfdbf};
constexpr std::array<std::uint32_t, 6> CIVIDIS{0x00224e, 0x35446b, 0x666970, 0x958f78, 0xcab969, 0xfee838};
constexpr std::array<std::uint32_t, 14> TURBO{0x30123b, 0x4145ab, 0x4675ed, 0x39a2fc, 0x1bcfd4, 0x24ec9f, 0x61fc6c,
                                              0xa4fc3d, 0xd1e834, 0xf3c63a, 0xfe9b2d, 0xf36315, 0xc92903, 0x7a0403};
constexpr std::array<std::uint32_t, 11> RDBU{0x053061, 0x2166ac, 0x4393c3, 0x92c5de, 0xd1e5f0, 0xf7f7f7,
                                             0xfddbc7, 0xf4a582, 0xd6604d, 0xb2182b, 0x67001f};
constexpr std::array<std::uint32_t, 9> BLUES{0xf7fbff, 0xdeebf7, 0xc6dbef, 0x9ecae1, 0x6baed6,
                                             0x4292c6, 0x2171b5, 0x08519c, 0x08306b};
constexpr std::array<std::uint32_t, 9> REDS{0xfff5f0, 0xfee0d2, 0xfcbba1, 0xfc9272, 0xfb6a4a,
                                            0xef3b2c, 0xcb181d, 0xa50f15, 0x67000d};
constexpr std::array<std::uint32_t, 9> GREENS{0xf7fcf5, 0xe5f5e0, 0xc7e9c0, 0xa1d99b, 0x74c476,
                                              0x41ab5d, 0x238b45, 0x006d2c, 0x00441b};

// `stops` views one of the static arrays above, so rows copy no colours and may differ in length.
// Each row needs at least one stop, because the lookup subtracts 1 from the unsigned count.
struct ScaleRow {
    std::string_view name;
    std::span<const std::uint32_t> stops;
    bool mirrored;  // position read as 1 - t
};

// Table order is the lookup order; the first matching name wins.
const std::array<ScaleRow, 11> SCALES{{
    {"viridis", VIRIDIS, false},
    {"plasma", PLASMA, false},
    {"inferno", INFERNO, false},
    {"magma", MAGMA, false},
    {"cividis", CIVIDIS, false},
    {"turbo", TURBO, false},
    {"rdbu_r", RDBU, true},
    {"rdbu", RDBU, false},
    {"blues", BLUES, false},
    {"reds", REDS, false},
    {"greens", GREENS, false},
}};

// Mixes the one channel selected by `shift` (16, 8 or 0), rounding halves away from zero: 0x44
// (68) and 0x3b (59) at f = 0.5 give 63.5, hence 64.
std::uint32_t mix_channel(std::uint32_t lo, std::uint32_t hi, int shift, double f) {
    const double a = static_cast<double>((lo >> shift) & 0xFFu);
    const double b = static_cast<double>((hi >> shift) & 0xFFu);
    // The result lies between two 8-bit values, so the cast cannot overflow.
    return static_cast<std::uint32_t>(std::round(a + (b - a) * f));
}

}  // namespace

std::uint32_t colorscale_color(std::string_view name, double t) {
    const std::string lowered = kit::ascii_lower(name);
    // The first row doubles as the fallback for unknown names, so putting another row first would
    // change the default.
    const ScaleRow* row = &SCALES[0];
    for (const ScaleRow& r : SCALES) {
        if (r.name == lowered) {
            row = &r;
            break;
        }
    }
    // NaN is not ordered; it lands on the first stop rather than poisoning the index.
    if (!(t > 0.0)) t = 0.0;
    if (t > 1.0) t = 1.0;
    // Mirroring follows the clamp, so the position stays within 0..1; `rdbu_r` at 0 thus starts on
    // the last stop of `RDBU`.
    if (row->mirrored) t = 1.0 - t;

    const std::size_t m = row->stops.size();
    // m stops bound m - 1 equal intervals. With the five viridis stops, t = 0.3 gives x = 1.2, so
    // i = 1 and f = 0.2: a fifth of the way from 0x3b528b to 0x21908c.
    const double x = static_cast<double>(m - 1) * t;
    std::size_t i = static_cast<std::size_t>(std::floor(x));
    if (i > m - 1) i = m - 1;
    // At t = 1 the index is already the last stop; j stays there too, so nothing past the end is
    // read.
    const std::size_t j = (i + 1 < m) ? i + 1 : m - 1;
    double f = x - static_cast<double>(i);
    if (f < 0.0) f = 0.0;
    if (f > 1.0) f = 1.0;

    const std::uint32_t lo = row->stops[i];
    const std::uint32_t hi = row->stops[j];
    return (mix_channel(lo, hi, 16, f) << 16) | (mix_channel(lo, hi, 8, f) << 8) | mix_channel(lo, hi, 0, f);
}

}  // namespace tarn::common
