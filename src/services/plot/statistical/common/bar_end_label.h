// A value label at the end of a horizontal bar or beside a dot stands after
// it, or, when it would run past the picture's right edge there, on the inner
// side: inside the bar's end, in an ink that reads on the bar (the horizontal
// bar and waterfall renderers), or before the dot (the lollipop rows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kit/css_colour.h"

namespace tarn::common {

// The widest a character of a 9-pixel value label is drawn on the page (a
// digit of Arial takes 5 pixels; the page's own rules may draw it larger).
inline constexpr double VALUE_CHAR_WIDTH = 6.5;

// Whether a label of `bytes` characters written from `x` runs past a picture
// `width` wide.
inline bool runs_past(double x, std::size_t bytes, double width) {
    return x + VALUE_CHAR_WIDTH * static_cast<double>(bytes) > width;
}

// The ink of a label inside a bar of the colour `colour` ("#rrggbb"): white on
// a dark bar, black on a light one (black is no colour the page's text rules
// restyle).
inline std::uint32_t ink_on_bar(std::string_view colour) { return kit::text_ink(colour, 0xffffff, 0x000000); }

}  // namespace tarn::common
