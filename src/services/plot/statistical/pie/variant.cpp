/*
 * Holds the words by which each pie variant can be requested and turns a word into its code. ROWS
 * pairs each main key with its aliases, TABLE does the lookup over those rows, and the row number
 * found becomes the code.
 */
#include "services/plot/statistical/pie/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::pie {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 1> BASIC{"pie"};
// The length is part of the type: a new alias needs it raised, and a length set too high would
// leave an empty word in the list.
constexpr std::array<Names, 2> DONUT{"ring", "hole"};
constexpr std::array<Names, 3> EXPLODED{"pulled", "pull", "explode"};
constexpr std::array<Names, 3> SUBPLOTS{"grid", "facet", "multi"};
constexpr std::array<Names, 3> PROPORTIONAL{"scaled", "scalegroup", "area_proportional"};
constexpr std::array<Names, 4> SEMI{"semicircle", "half", "halfpie", "half_pie"};
constexpr std::array<Names, 5> KPI{"center", "centered", "indicator", "donut_kpi", "metric"};
constexpr std::array<Names, 4> NESTED{"concentric", "rings", "double_ring", "multi_ring"};
constexpr std::array<Names, 3> PATTERN{"patterned", "textured", "hatched"};
constexpr std::array<Names, 3> NIGHTINGALE{"rose", "coxcomb", "polar_area"};
constexpr std::array<Names, 4> WAFFLE{"square", "pie_square", "grid_pie", "squarepie"};

// Row order must follow the numeric order of the codes, since from_str casts the row number
// straight to a code.
constexpr std::array<records::VariantRow, PieVariant::COUNT> ROWS{{
    {"basic",        BASIC},
    {"donut",        DONUT},
    {"exploded",     EXPLODED},
    {"subplots",     SUBPLOTS},
    {"proportional", PROPORTIONAL},
    {"semi",         SEMI},
    {"kpi",          KPI},
    {"nested",       NESTED},
    {"pattern",      PATTERN},
    {"nightingale",  NIGHTINGALE},
    {"waffle",       WAFFLE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, PieVariant::Basic};

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const records::VariantRow> PieVariant::keys_and_aliases() { return ROWS; }

std::string_view PieVariant::default_key() { return TABLE.default_key(); }

PieVariant::Code PieVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::pie
