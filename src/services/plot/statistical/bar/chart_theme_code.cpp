#include "services/plot/statistical/bar/chart_theme_code.h"

#include <array>

namespace tarn::bar {
namespace {

struct ThemeWord {
  std::string_view word;
  std::uint8_t code;
};

constexpr std::array<ThemeWord, 7> kRendererThemes{{
    {"deluxe", kThemeDeluxe},
    {"retro", kThemeDeluxe},
    {"dark", kThemeDeluxe},
    {"premium", kThemeDeluxe},
    {"prism", kThemePrism},
    {"crystal", kThemePrism},
    {"rainbow", kThemePrism},
}};

}  // namespace

std::uint8_t chart_theme_code(std::string_view name) {
  if (name.size() > 2) {
    const std::string_view head = name.substr(0, 3);
    if (head == "fr_" || head == "en_" || head == "fr-" || head == "en-") name.remove_prefix(3);
  }
  for (const ThemeWord& t : kRendererThemes) {
    if (t.word == name) return t.code;
  }
  return kThemeNone;
}

}  // namespace tarn::bar
