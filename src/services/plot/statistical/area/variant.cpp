/*
 * Holds the words that name each area variant and turns a request's word into a variant number.
 * One table serves both the registries, which read its rows, and the lookup, which returns a row's
 * position.
 */
#include "services/plot/statistical/area/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::area {
namespace {

using Names = std::string_view;

// "glow" and "stackplot" name other variants in the stackplot family.
// clang-format off
constexpr std::array<Names, 3> BASIC{"overlay", "default", "simple"};
constexpr std::array<Names, 1> STACKED{"stack"};
constexpr std::array<Names, 3> PERCENT{"percent_stacked", "normalized", "stream100"};
constexpr std::array<Names, 2> SPLINE{"smooth", "curved"};
constexpr std::array<Names, 2> STEP{"stepped", "stairs"};
constexpr std::array<Names, 2> GRADIENT{"glow", "fade"};
constexpr std::array<Names, 3> RIBBON{"outlined", "bordered", "ggplot"};
constexpr std::array<Names, 3> WAVE{"signed", "oscillating", "stackplot"};

// Rows must stand in the order of `AreaVariant::Code`, since a row's position is cast straight to
// the code: a row moved here without its enumerator would draw another variant.
constexpr std::array<records::VariantRow, AreaVariant::COUNT> ROWS{{
    {"basic",    BASIC},
    {"stacked",  STACKED},
    {"percent",  PERCENT},
    {"spline",   SPLINE},
    {"step",     STEP},
    {"gradient", GRADIENT},
    {"ribbon",   RIBBON},
    {"wave",     WAVE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, AreaVariant::Basic};

}  // namespace

std::span<const records::VariantRow> AreaVariant::keys_and_aliases() { return ROWS; }

std::string_view AreaVariant::default_key() { return TABLE.default_key(); }

// For example "curved" is an alias in row 3, which is Spline.
AreaVariant::Code AreaVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::area
