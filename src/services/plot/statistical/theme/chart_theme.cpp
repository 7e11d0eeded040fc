/*
 * Position in ROWS ties names to the enum: a lookup turns a name into a row number that is cast
 * straight to a code, and a code indexes the same table to give its key. Moving a row without its
 * enum value would give themes each other's names.
 */
#include "services/plot/statistical/theme/chart_theme.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::theme {
namespace {

using Names = std::string_view;

constexpr Names NONE[] = {"default", "standard", "light"};
constexpr Names DELUXE[] = {"retro", "dark", "premium"};
constexpr Names PRISM[] = {"crystal", "rainbow"};
constexpr Names AURORA[] = {"borealis"};
constexpr Names INFERNO[] = {"fire", "lava", "ember", "volcanic"};
constexpr Names FROST[] = {"ice", "arctic", "winter", "blizzard"};
constexpr Names GLOW[] = {"halo"};
constexpr Names GLASS[] = {"translucent", "frosted"};
constexpr Names NEON[] = {"neon_light", "cyberpunk", "vaporwave"};
constexpr Names COSMIC[] = {"universe", "nebula", "galaxy", "space"};

// Row i is theme code i.
constexpr std::array<records::VariantRow, ChartTheme::COUNT> ROWS{{
    {"none", NONE},
    {"deluxe", DELUXE},
    {"prism", PRISM},
    {"aurora", AURORA},
    {"inferno", INFERNO},
    {"frost", FROST},
    {"glow", GLOW},
    {"glass", GLASS},
    {"neon", NEON},
    {"cosmic", COSMIC},
}};

constexpr common::VariantTable TABLE{ROWS, ChartTheme::None};

}  // namespace

std::span<const records::VariantRow> ChartTheme::keys_and_aliases() { return ROWS; }

// The enum's byte can hold values past the table, so these fall back to "none": 9 gives "cosmic",
// 10 gives "none".
std::string_view ChartTheme::key(Code code) { return code < ROWS.size() ? ROWS[code].key : ROWS[None].key; }

// "lava" stands in row 4, so it returns Inferno.
ChartTheme::Code ChartTheme::from_str(std::string_view name) { return static_cast<Code>(TABLE.row_of(name)); }

}  // namespace tarn::theme
