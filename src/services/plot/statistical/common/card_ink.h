// The ink of a text a builder writes on a card it paints itself: a light
// panel, badge or disc that stays light whatever the page behind it is
// painted with.
#pragma once

#include <string_view>

namespace tarn::common {

// A dark grey no page background's text colours restyle (they reach the
// library's furniture greys, which turn light on a dark page and would then
// stand light on the light card); it reads well past 4.5 : 1 on the cards'
// near-white fills.
inline constexpr std::string_view CARD_INK = "#3b4656";

}  // namespace tarn::common
