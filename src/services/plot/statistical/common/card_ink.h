// The ink of a text a builder writes on a card it paints itself: a light
// panel, badge or disc that stays light whatever the page behind it is
// painted with; and the ink of a text it writes on a mark's own fill.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/css_colour.h"
#include "kit/numfmt.h"

namespace tarn::common {

// A dark grey no page background's text colours restyle (they reach the
// library's furniture greys, which turn light on a dark page and would then
// stand light on the light card); it reads well past 4.5 : 1 on the cards'
// near-white fills.
inline constexpr std::string_view CARD_INK = "#3b4656";

// Writes the colour of a text drawn on a mark painted `fill` (opaque,
// `0xrrggbb`) that its builder gives the colour `colour`, written `written`
// (`#fff`, `#ffffff`): `written` as it stands where it reads on the fill, so
// a page whose texts read keeps its bytes, else the ink the fill rule gives
// (`kit::ink_on_fill`), the text drawn at `opacity`.
inline void put_fill_ink(std::string& out, std::uint32_t fill, std::uint32_t colour, std::string_view written,
                         double opacity = 1.0) {
    const std::uint32_t ink = kit::ink_on_fill(fill, colour, opacity);
    if (ink == colour) {
        out += written;
        return;
    }
    kit::put_hex_color(out, ink);
}

// A see-through disc a picture paints: its centre, radius, colour
// (`0xrrggbb`) and fill opacity.
struct SeeThroughDisc {
    double x = 0, y = 0, r = 0;
    std::uint32_t colour = 0;
    double opacity = 1.0;
};

// The colour shown at (x, y) where `discs`, painted in their order, lie over
// `ground`: each disc that holds the point blended over what is below it.
// A text drawn after them stands on this colour.
inline std::uint32_t shown_at(std::uint32_t ground, std::span<const SeeThroughDisc> discs, double x, double y) {
    std::uint32_t shown = ground;
    for (const SeeThroughDisc& d : discs) {
        const double dx = x - d.x, dy = y - d.y;
        if (dx * dx + dy * dy <= d.r * d.r) shown = kit::blend_colour(d.colour, d.opacity, shown);
    }
    return shown;
}

}  // namespace tarn::common
