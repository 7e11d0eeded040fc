/*
 * Turns a variant word into its enum number through one constant table, where the row index is the
 * number itself. The same rows are handed out as the list of keys and aliases.
 */
#include "services/plot/statistical/funnel/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::funnel {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "trapezoid", "classic"};
constexpr std::array<Names, 3> STEPPED{"bar", "rect", "rectangle"};
constexpr std::array<Names, 3> ROUNDED{"round", "pill", "smooth"};
constexpr std::array<Names, 3> CHEVRON{"arrow", "pipeline", "pointer"};
constexpr std::array<Names, 3> PYRAMID{"triangle", "cone", "point"};
constexpr std::array<Names, 3> INVERTED{"inverse", "reverse", "upside_down"};
constexpr std::array<Names, 3> CONVERSION{"dropoff", "rate", "steps"};
constexpr std::array<Names, 3> COMPARE{"multi", "side_by_side", "funnels"};
constexpr std::array<Names, 3> GROUPED{"colored", "by_color", "shared_stages"};

// The order must follow FunnelVariant::Code, because nothing here compares a key with its
// enumerator. "pill" is found in row 2 and so becomes Rounded; swapping two rows would silently
// swap two variants.
constexpr std::array<records::VariantRow, FunnelVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"stepped",    STEPPED},
    {"rounded",    ROUNDED},
    {"chevron",    CHEVRON},
    {"pyramid",    PYRAMID},
    {"inverted",   INVERTED},
    {"conversion", CONVERSION},
    {"compare",    COMPARE},
    {"grouped",    GROUPED},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, FunnelVariant::Basic};

}  // namespace

// The span views constant static storage, so it stays valid for the whole run.
std::span<const records::VariantRow> FunnelVariant::keys_and_aliases() { return ROWS; }

std::string_view FunnelVariant::default_key() { return TABLE.default_key(); }

FunnelVariant::Code FunnelVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::funnel
