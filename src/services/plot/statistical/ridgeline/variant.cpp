/*
 * Holds the words that select a ridgeline variant and turns a word into its code. ROWS feeds both
 * the list given to the registries and TABLE, which does the lookup and supplies the default, so a
 * new alias in a row reaches both.
 */
#include "services/plot/statistical/ridgeline/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::ridgeline {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 4> BASIC{"filled", "default", "single", "multi"};
constexpr std::array<Names, 3> LINES{"outline", "stroke", "no_fill"};
constexpr std::array<Names, 3> QUARTILES{"q", "qrt", "iqr"};
constexpr std::array<Names, 3> MEAN{"average", "avg", "mean_dot"};
constexpr std::array<Names, 3> RUG{"ticks", "carpet", "rugplot"};
constexpr std::array<Names, 3> HEATMAP{"heat", "rainbow", "colored"};
constexpr std::array<Names, 3> SPACED{"separated", "no_overlap", "split"};

// Row order must follow the Code enum, because from_str casts the row number straight to a code:
// "iqr" sits in row 2 and so means Quartiles.
constexpr std::array<records::VariantRow, RidgelineVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"lines",     LINES},
    {"quartiles", QUARTILES},
    {"mean",      MEAN},
    {"rug",       RUG},
    {"heatmap",   HEATMAP},
    {"spaced",    SPACED},
}};
// clang-format on

constexpr tarn::common::VariantTable TABLE{ROWS, RidgelineVariant::Basic};

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const records::VariantRow> RidgelineVariant::keys_and_aliases() { return ROWS; }

std::string_view RidgelineVariant::default_key() { return TABLE.default_key(); }

RidgelineVariant::Code RidgelineVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::ridgeline
