// Decorative layers of a finished chart: a seeded texture of faint particles
// over the picture, and an image or an animated gradient behind it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::apply {

// Up to 300 faint circles (density 0..1 of 300) scattered by a generator
// seeded with `seed`, in one group before the first closing svg tag of the
// page and of every embedded page. The same seed gives the same texture.
std::string apply_flourish(std::string page, double density, std::uint64_t seed, std::string_view color);

// An image covering the picture, first inside the first `svg` of the page and
// of every embedded page.
std::string apply_image_bg(std::string page, std::string_view url, double opacity);

// A full-size rectangle whose diagonal gradient swaps its two colours every
// `duration` seconds (at least 0.5), first inside the first `svg` of the page
// itself.
std::string apply_morph_bg(std::string page, std::string_view from_color, std::string_view to_color, double duration);

}  // namespace tarn::apply
