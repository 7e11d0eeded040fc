/*
 * Maps a variant word to its code through one constant table, which also supplies the family's
 * published keys and aliases. An alias added here therefore both resolves and is listed.
 */
#include "services/plot/statistical/chord/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::chord {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"default", "classic"};
constexpr std::array<Names, 2> RIBBON{"wide", "thick"};
constexpr std::array<Names, 2> ARC{"ring", "outer"};
constexpr std::array<Names, 2> MONO{"monochrome", "single"};
constexpr std::array<Names, 3> DIRECTED{"asymmetric", "flow_direction", "arrows"};
constexpr std::array<Names, 4> BIPARTITE{"impact_map", "influence_map", "attribute_flow", "grouped_chord"};

// Row order must follow the enum, because the row number becomes the code: "arrows" is found in
// row 4, which is Directed.
constexpr std::array<records::VariantRow, ChordVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"ribbon",    RIBBON},
    {"arc",       ARC},
    {"mono",      MONO},
    {"directed",  DIRECTED},
    {"bipartite", BIPARTITE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, ChordVariant::Basic};

}  // namespace

// The span stays valid after the call, as ROWS is static.
std::span<const records::VariantRow> ChordVariant::keys_and_aliases() { return ROWS; }

ChordVariant::Code ChordVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::chord
