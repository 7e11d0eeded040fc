/*
 * Holds the words that select a bullet variant and turns a request word into its code. One table
 * serves both the registry listing and the lookup, so a key or alias is added in one place. The
 * code is simply the row number, and render_bullet_html uses it in turn as an index into its
 * routes.
 */
#include "services/plot/statistical/bullet/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::bullet {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "standard"};
// The word "zones" belongs here; the coloured variant answers to "zones_color".
constexpr std::array<Names, 3> STACKED{"stacked_ranges", "zones", "qualitative"};
constexpr std::array<Names, 3> THERMO{"thermometer", "vertical", "column"};
constexpr std::array<Names, 3> SEGMENTED{"traffic", "rag", "zones_color"};
constexpr std::array<Names, 3> MINIMAL{"sparkline", "clean", "naked"};
constexpr std::array<Names, 3> DOT{"point", "marker", "pip"};
constexpr std::array<Names, 3> PROGRESS{"pill", "bar", "percent"};
constexpr std::array<Names, 3> COMPARE{"vs", "ghost", "prior"};

// The order must match the variant codes and VARIANT_ROUTES: "thermo" is row 2, and route 2 is the
// null one that leads to thermo::render. Swapping rows would compile and draw the wrong variant.
constexpr std::array<records::VariantRow, BulletVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"stacked",   STACKED},
    {"thermo",    THERMO},
    {"segmented", SEGMENTED},
    {"minimal",   MINIMAL},
    {"dot",       DOT},
    {"progress",  PROGRESS},
    {"compare",   COMPARE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, BulletVariant::Basic};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const records::VariantRow> BulletVariant::keys_and_aliases() { return ROWS; }

std::string_view BulletVariant::default_key() { return TABLE.default_key(); }

BulletVariant::Code BulletVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::bullet
