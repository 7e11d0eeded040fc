// Point markers of the scatter pages (and of any chart that marks points by
// shape): one element per point, its shape picked by name. The marker carries
// no class, id or data attribute: the caller wraps it in the group that holds
// the point's hover attributes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::common {

// The eight shapes in the order charts cycle through them (by category,
// point or legend row, modulo 8).
inline constexpr std::array<std::string_view, 8> MARKER_CYCLE{
    "circle", "square", "diamond", "triangle", "cross", "plus", "star", "triangle-down",
};

// Appends one marker centred on (cx, cy). Known names (exact, case-sensitive):
// circle/o, square/s, diamond/D/d, triangle/triangle-up/^, triangle-down/v,
// star/*, plus/+, cross/x; any other text draws a circle. The radius is
// max(size, 1) (NaN gives 1). `fill` and `stroke` are six hexadecimal digits
// without "#", copied as given. Plus and cross are two stroked lines whose
// width is at least 1.5; the other shapes are filled.
void draw_marker(std::string& out, std::string_view shape, std::int32_t cx, std::int32_t cy, double size,
                 double stroke_width, double opacity, std::string_view fill, std::string_view stroke);

// Six lower-case hexadecimal digits of the low 24 bits of `rgb`, without "#".
std::array<char, 6> hex6(std::uint32_t rgb);
inline std::string_view hex6_view(const std::array<char, 6>& digits) { return {digits.data(), digits.size()}; }

}  // namespace tarn::common
