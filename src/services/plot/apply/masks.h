// Cutting a finished chart to a shape, and large faint texts stamped over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::apply {

// Most vertices a polygon mask draws; a larger `sides` draws this many (the
// shape is then a circle to the eye, and the page stays small).
inline constexpr std::uint64_t MAX_POLY_SIDES = 1000;

// A circle clip path ("tw-cm") after the first `<svg` tag, which points at it
// unless it already names a clip path. Absent values take 0.5, 0.5 and 0.48;
// each is held to 0..1 and written in percent. Page itself only.
std::string apply_mask_circle(std::string page, std::optional<double> cx, std::optional<double> cy,
                              std::optional<double> r);

// A regular polygon clip path ("tw-poly", in fractions of the picture's box)
// of max(sides, 3) vertices, at most MAX_POLY_SIDES, turned by `rotation`
// degrees; the first `<svg` tag points at it. Page itself only.
std::string apply_mask_poly(std::string page, std::uint64_t sides, double rotation);

// The `points` text of that polygon.
std::string poly_points(std::uint64_t sides, double rotation);

// One heavy, faint `text` centred at (x%, y%) before the first closing svg tag
// of the page and of every embedded page.
struct Stamp {
    std::string_view text;
    double x, y, size;
    std::string_view color;
    double opacity;
};
std::string apply_stamp(std::string page, const Stamp& s);

}  // namespace tarn::apply
