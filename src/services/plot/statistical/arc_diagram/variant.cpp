/*
 * Maps a variant word to its number through one constant table of keys and aliases. The same rows
 * serve both the lookup and the listing handed to the registries, so a new alias is added in one
 * place.
 */
#include "services/plot/statistical/arc_diagram/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::arc_diagram {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"default", "classic"};
constexpr std::array<Names, 2> BILATERAL{"both", "dual"};
constexpr std::array<Names, 2> WEIGHTED{"width", "value"};
constexpr std::array<Names, 2> MINIMAL{"thin", "clean"};
constexpr std::array<Names, 3> DIRECTED{"arrows", "flow", "dependency"};

// Row order has to follow the enum, because from_str casts the row number straight to a Code:
// "flow" is found in row 4, which is Directed.
constexpr std::array<records::VariantRow, ArcDiagramVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"bilateral", BILATERAL},
    {"weighted",  WEIGHTED},
    {"minimal",   MINIMAL},
    {"directed",  DIRECTED},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, ArcDiagramVariant::Basic};

}  // namespace

std::span<const records::VariantRow> ArcDiagramVariant::keys_and_aliases() { return ROWS; }

std::string_view ArcDiagramVariant::default_key() { return TABLE.default_key(); }

ArcDiagramVariant::Code ArcDiagramVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::arc_diagram
