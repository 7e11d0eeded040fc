/*
 * Maps the words a request may use for a density variant to its number. The rows feed a
 * compile-time table that does the lookup, and the row found is the variant number itself, so the
 * table and the enum have to change together.
 */
#include "services/plot/statistical/kde/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::kde {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 4> BASIC{"filled", "default", "single", "multi"};
constexpr std::array<Names, 4> OUTLINE{"line", "stroke", "compare", "no_fill"};
constexpr std::array<Names, 3> STEPPED{"step", "stair", "stairs"};
constexpr std::array<Names, 3> RUG{"carpet", "ticks", "rugplot"};
constexpr std::array<Names, 4> HISTOGRAM{"hist", "with_hist", "kdehist", "distplot"};
constexpr std::array<Names, 3> NORMALIZED{"pdf", "norm", "density"};
constexpr std::array<Names, 2> CUMULATIVE{"cdf", "cum"};
constexpr std::array<Names, 4> CONTOUR{"bivariate", "kde2d", "joint_density", "smooth"};
constexpr std::array<Names, 4> LEVELS{"bands", "iso_bands", "ring_contour", "banded"};
constexpr std::array<Names, 2> STACK{"stacked", "layered_stack"};
constexpr std::array<Names, 3> FILL{"stack100", "percent_stack", "filled_stack"};

// Row order is the contract here: row i must describe the variant with Code i, as from_str casts
// the row number without a further check.
constexpr std::array<records::VariantRow, KdeVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"outline",    OUTLINE},
    {"stepped",    STEPPED},
    {"rug",        RUG},
    {"histogram",  HISTOGRAM},
    {"normalized", NORMALIZED},
    {"cumulative", CUMULATIVE},
    {"contour",    CONTOUR},
    {"levels",     LEVELS},
    {"stack",      STACK},
    {"fill",       FILL},
}};
// clang-format on

constexpr tarn::common::VariantTable TABLE{ROWS, KdeVariant::Basic};

}  // namespace

// The rows are constants with static storage, so the span stays valid for the whole run.
std::span<const records::VariantRow> KdeVariant::keys_and_aliases() { return ROWS; }

std::string_view KdeVariant::default_key() { return TABLE.default_key(); }

// For example "stairs" is an alias in row 2, which becomes Stepped.
KdeVariant::Code KdeVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::kde
