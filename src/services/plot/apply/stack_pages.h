// Two finished charts on one page, without rendering either again: side by
// side or one above the other in their own frames, or the drawing of one laid
// over the picture of the other with a CSS blend mode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::apply {

// A small document whose flex container holds two frames: `first` left (or
// on top) and `second` right (or below), `gap` pixels apart.
std::string apply_hstack(std::string_view first, std::string_view second, std::int32_t gap);
std::string apply_vstack(std::string_view first, std::string_view second, std::int32_t gap);

// The content of the other page's root `svg` copied into a blended group
// before the first closing svg tag of this page (and of every embedded page).
// An other page without a well-ordered svg element leaves the page unchanged.
std::string apply_compose(std::string page, std::string_view other, std::string_view blend);

}  // namespace tarn::apply
