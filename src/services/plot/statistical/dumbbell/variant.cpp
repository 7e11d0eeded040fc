/*
 * Maps the words a request may use for a dumbbell variant to that variant's code. One constexpr
 * table of keys with their aliases feeds every function: the listing hands out the rows
 * themselves, while the default key and the word lookup go through TABLE, which is built on the
 * same rows.
 */
#include "services/plot/statistical/dumbbell/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::dumbbell {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "dot"};
constexpr std::array<Names, 3> ARROW{"directional", "delta_arrow", "flow"};
constexpr std::array<Names, 3> DELTA{"change", "diff", "signed"};
constexpr std::array<Names, 3> BARBELL{"thick", "weighted", "editorial"};
constexpr std::array<Names, 3> GLOW{"halo", "neon", "soft"};
constexpr std::array<Names, 3> DOTTED{"dashed", "minimal", "thin"};
constexpr std::array<Names, 3> RANKED{"ranking", "ordered", "numbered"};

// A row's position is its code: from_str casts the row number straight to Code, so the rows must
// keep the enum's order. "neon" sits in row 4, which is Glow.
constexpr std::array<records::VariantRow, DumbbellVariant::COUNT> ROWS{{
    {"basic",   BASIC},
    {"arrow",   ARROW},
    {"delta",   DELTA},
    {"barbell", BARBELL},
    {"glow",    GLOW},
    {"dotted",  DOTTED},
    {"ranked",  RANKED},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, DumbbellVariant::Basic};

}  // namespace

std::span<const records::VariantRow> DumbbellVariant::keys_and_aliases() { return ROWS; }

std::string_view DumbbellVariant::default_key() { return TABLE.default_key(); }

DumbbellVariant::Code DumbbellVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::dumbbell
