#include "services/plot/statistical/theme/chart_theme.h"

#include <array>

namespace tarn::theme {
namespace {

using Names = std::string_view;

constexpr Names kNone[] = {"default", "standard", "light"};
constexpr Names kDeluxe[] = {"retro", "dark", "premium"};
constexpr Names kPrism[] = {"crystal", "rainbow"};
constexpr Names kAurora[] = {"borealis"};
constexpr Names kInferno[] = {"fire", "lava", "ember", "volcanic"};
constexpr Names kFrost[] = {"ice", "arctic", "winter", "blizzard"};
constexpr Names kGlow[] = {"halo"};
constexpr Names kGlass[] = {"translucent", "frosted"};
constexpr Names kNeon[] = {"neon_light", "cyberpunk", "vaporwave"};
constexpr Names kCosmic[] = {"universe", "nebula", "galaxy", "space"};

// Row i is theme code i.
constexpr std::array<registry::VariantRow, ChartTheme::kCount> kRows{{
    {"none", kNone},
    {"deluxe", kDeluxe},
    {"prism", kPrism},
    {"aurora", kAurora},
    {"inferno", kInferno},
    {"frost", kFrost},
    {"glow", kGlow},
    {"glass", kGlass},
    {"neon", kNeon},
    {"cosmic", kCosmic},
}};

std::string_view drop_language_prefix(std::string_view name) {
  if (name.size() > 2) {
    const std::string_view head = name.substr(0, 3);
    if (head == "fr_" || head == "en_" || head == "fr-" || head == "en-") name.remove_prefix(3);
  }
  return name;
}

}  // namespace

std::span<const registry::VariantRow> ChartTheme::keys_and_aliases() { return kRows; }

std::string_view ChartTheme::key(Code code) {
  return code < kRows.size() ? kRows[code].key : kRows[None].key;
}

ChartTheme::Code ChartTheme::from_str(std::string_view name) {
  name = drop_language_prefix(name);
  for (std::size_t code = 0; code < kRows.size(); ++code) {
    const registry::VariantRow& row = kRows[code];
    if (row.key == name) return static_cast<Code>(code);
    for (std::string_view alias : row.aliases) {
      if (alias == name) return static_cast<Code>(code);
    }
  }
  return None;
}

}  // namespace tarn::theme
