/*
 * Maps a variant word to its number through one constant table, which is also handed out as the
 * family's list of keys and aliases.
 */
#include "services/plot/statistical/hive/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::hive {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"default", "classic"};
constexpr std::array<Names, 2> CURVED{"smooth", "bezier"};
constexpr std::array<Names, 2> WEIGHTED{"width", "value"};
constexpr std::array<Names, 2> MINIMAL{"thin", "clean"};
constexpr std::array<Names, 3> DIRECTED{"arrows", "flow", "dependency"};

// The row order is a contract: from_str casts the row number straight to Code, and that code then
// indexes the flag table, so a swapped row would draw another variant.
constexpr std::array<records::VariantRow, HiveVariant::COUNT> ROWS{{
    {"basic",    BASIC},
    {"curved",   CURVED},
    {"weighted", WEIGHTED},
    {"minimal",  MINIMAL},
    {"directed", DIRECTED},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, HiveVariant::Basic};

}  // namespace

std::span<const records::VariantRow> HiveVariant::keys_and_aliases() { return ROWS; }

HiveVariant::Code HiveVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::hive
