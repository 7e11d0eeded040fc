// Which chart theme a request names, as far as the bar family's choice of
// renderer is concerned: the deluxe and prism themes draw with renderers of
// their own; every other theme name leaves the variant's renderer in charge.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarn::bar {

inline constexpr std::uint8_t THEME_NONE = 0;
inline constexpr std::uint8_t THEME_DELUXE = 1;
inline constexpr std::uint8_t THEME_PRISM = 2;

// Theme code of a name after dropping one leading "fr_", "en_", "fr-" or "en-"
// (names longer than two bytes); exact, case-sensitive match. Names of themes
// that do not change the bar renderer give THEME_NONE.
std::uint8_t chart_theme_code(std::string_view name);

}  // namespace tarn::bar
