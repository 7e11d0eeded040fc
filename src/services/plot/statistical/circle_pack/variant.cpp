/*
 * Maps variant words to variant numbers through one constant table. ROWS holds the words, TABLE
 * adds the lookup with Basic as its fallback, and the three methods answer from these two
 * constants.
 */
#include "services/plot/statistical/circle_pack/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::circle_pack {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"default", "classic"};
constexpr std::array<Names, 2> FLAT{"single", "packed"};
constexpr std::array<Names, 2> OUTLINED{"outline", "stroke"};
constexpr std::array<Names, 2> BUBBLE{"bubbles", "plain"};
constexpr std::array<Names, 3> LEAF_FOCUS{"leaves", "leaves_only", "focus"};
constexpr std::array<Names, 4> SWARM{"commit_swarm", "commit_history", "dev_swarm", "orca"};
constexpr std::array<Names, 4> MATRIX{"grid", "swarm_matrix", "category_grid", "space_wars"};

// A row's position is its variant number, because from_str casts the row index straight to Code.
// "orca" sits in row 5 and so gives Swarm; swapping two rows would swap their meanings.
constexpr std::array<records::VariantRow, CirclePackVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"flat",       FLAT},
    {"outlined",   OUTLINED},
    {"bubble",     BUBBLE},
    {"leaf_focus", LEAF_FOCUS},
    {"swarm",      SWARM},
    {"matrix",     MATRIX},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, CirclePackVariant::Basic};

}  // namespace

// The span views a constant of static lifetime, so callers may keep it.
std::span<const records::VariantRow> CirclePackVariant::keys_and_aliases() { return ROWS; }

std::string_view CirclePackVariant::default_key() { return TABLE.default_key(); }

CirclePackVariant::Code CirclePackVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::circle_pack
