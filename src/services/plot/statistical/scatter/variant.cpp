/*
 * Turns a variant word into its number through one constant table of keys and aliases. The table
 * object is built over the rows, and the row a word is found in is itself the variant number, so
 * the order of the rows carries the meaning.
 */
#include "services/plot/statistical/scatter/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::scatter {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"simple", "default"};
constexpr std::array<Names, 3> CATEGORICAL{"grouped", "groups", "category"};
constexpr std::array<Names, 4> SYMBOLS{"marker", "markers", "shape", "shapes"};
constexpr std::array<Names, 3> LABELED{"labels", "text", "annotated"};
constexpr std::array<Names, 3> REGRESSION{"trendline", "fit", "ols"};
constexpr std::array<Names, 2> RESIDUAL{"residuals", "residplot"};
constexpr std::array<Names, 2> DUAL_STYLE{"hue_style", "two_way"};
constexpr std::array<Names, 2> CONTINUOUS_HUE{"numeric_hue", "colormap"};
constexpr std::array<Names, 3> FACET{"facets", "small_multiples", "relplot"};
constexpr std::array<Names, 3> SIZED{"size_scale", "bubble_scatter", "magnitude_size"};
constexpr std::array<Names, 3> WIDE_FORM{"wide", "multi_series", "columns"};
constexpr std::array<Names, 3> RUG{"rugplot", "marginal_ticks", "carpet_ticks"};

// Row order must match the enum: "sized" is row 9 because Sized is 9. A row put in the middle
// would shift the number of every row after it. More rows than COUNT do not compile.
constexpr std::array<records::VariantRow, ScatterVariant::COUNT> ROWS{{
    {"basic", BASIC},
    {"categorical", CATEGORICAL},
    {"symbols", SYMBOLS},
    {"labeled", LABELED},
    {"regression", REGRESSION},
    {"residual", RESIDUAL},
    {"dual_style", DUAL_STYLE},
    {"continuous_hue", CONTINUOUS_HUE},
    {"facet", FACET},
    {"sized", SIZED},
    {"wide_form", WIDE_FORM},
    {"rug", RUG},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, ScatterVariant::Basic};

}  // namespace

// The view is of a constant with static storage, so callers may keep it.
std::span<const records::VariantRow> ScatterVariant::keys_and_aliases() { return ROWS; }

std::string_view ScatterVariant::default_key() { return TABLE.default_key(); }

// The cast is the whole mapping: "fit" is an alias in row 4, which is Regression.
ScatterVariant::Code ScatterVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::scatter
