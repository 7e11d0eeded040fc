#include "services/plot/statistical/theme/chart_theme.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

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
constexpr std::array<records::VariantRow, ChartTheme::kCount> kRows{{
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

constexpr common::VariantTable TABLE{kRows, ChartTheme::None};

}  // namespace

std::span<const records::VariantRow> ChartTheme::keys_and_aliases() { return kRows; }

std::string_view ChartTheme::key(Code code) {
  return code < kRows.size() ? kRows[code].key : kRows[None].key;
}

ChartTheme::Code ChartTheme::from_str(std::string_view name) { return static_cast<Code>(TABLE.row_of(name)); }

}  // namespace tarn::theme
