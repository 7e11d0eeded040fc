/*
 * Maps a variant word to its number through one constant table, which also supplies the list of
 * keys and aliases and the default key.
 */
#include "services/plot/statistical/orbita/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::orbita {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> CLASSIC{"default", "basic"};
constexpr std::array<Names, 2> BUBBLE{"sized", "area"};
constexpr std::array<Names, 2> TRAIL{"line", "connected"};
constexpr std::array<Names, 2> GLOW{"neon", "light"};
constexpr std::array<Names, 2> MINIMAL{"thin", "clean"};
constexpr std::array<Names, 3> DELTA{"change", "trend", "momentum"};

// The row number is cast straight to Code, so the rows must keep the order of the enum: "neon" is
// found in row 3 and becomes Glow. A word should stand in one row only, or its variant becomes
// ambiguous.
constexpr std::array<records::VariantRow, OrbitaVariant::COUNT> ROWS{{
    {"classic", CLASSIC},
    {"bubble",  BUBBLE},
    {"trail",   TRAIL},
    {"glow",    GLOW},
    {"minimal", MINIMAL},
    {"delta",   DELTA},
}};
// clang-format on

constexpr tarn::common::VariantTable TABLE{ROWS, OrbitaVariant::Classic};

}  // namespace

std::span<const records::VariantRow> OrbitaVariant::keys_and_aliases() { return ROWS; }

std::string_view OrbitaVariant::default_key() { return TABLE.default_key(); }

OrbitaVariant::Code OrbitaVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::orbita
