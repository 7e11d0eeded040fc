/*
 * Turns a request's variant word into the number the renderers are chosen by. The alias arrays
 * feed one constant table of rows, and the lookup answers with a row index that is cast straight
 * to the enum, so a row's position is its meaning. Everything is built at compile time and never
 * changes, so lookups share no mutable state.
 */
#include "services/plot/statistical/heatmap/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::heatmap {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"simple", "default", "matrix"};
// The array size is part of the type: an alias too many fails to compile, while one too few leaves
// an empty view in the list, so change the number with the names.
constexpr std::array<Names, 3> ANNOTATED{"annotate", "labeled", "values"};
constexpr std::array<Names, 3> CATEGORICAL{"category", "discrete_labels", "cat"};
constexpr std::array<Names, 3> UNEQUAL{"irregular", "weighted", "uneven"};
constexpr std::array<Names, 3> LOG{"logarithmic", "log_scale", "log10"};
constexpr std::array<Names, 3> DISCRETE{"binned", "stepped", "bands"};
constexpr std::array<Names, 3> CORRELATION{"corr", "diverging", "pearson"};
constexpr std::array<Names, 3> DENSITY{"imshow", "viridis", "smooth"};
constexpr std::array<Names, 3> CONTOUR{"iso", "isolines", "level"};
constexpr std::array<Names, 4> TEMPORAL{"calendar", "time", "date", "timeseries"};
constexpr std::array<Names, 3> CLUSTER{"clustermap", "dendrogram", "reorder"};
constexpr std::array<Names, 3> BUBBLE{"size_scaled", "circle_heatmap", "punchcard"};
constexpr std::array<Names, 3> MARGINAL{"with_marginals", "histograms", "side_bars"};
constexpr std::array<Names, 3> CONFUSION{"confusion_matrix", "classifier", "cm"};
constexpr std::array<Names, 3> PIVOT{"pivot_table", "totals", "summary"};
constexpr std::array<Names, 4> POLAR{"wheel", "clock", "radial_heat", "carbon_wheel"};
constexpr std::array<Names, 4> RADIAL_CLUSTER{"circular_cluster", "circos", "radial_dendrogram", "circular_dendrogram"};
constexpr std::array<Names, 4> HEX_GRID{"hexbin_grid", "hex_calendar", "honeycomb", "hex_matrix"};
constexpr std::array<Names, 4> HORIZON{"horizon_chart", "stock_ridge", "banded_horizon", "sentiment_bands"};
constexpr std::array<Names, 4> MOODS{"mood_matrix", "punchcard_grouped", "library", "sentiment_grid"};

// Row k must describe the enum value k, and the compiler checks no more than that there are at
// most COUNT rows. Swapping two rows would compile and send their words to each other's renderer.
constexpr std::array<records::VariantRow, HeatmapVariant::COUNT> ROWS{{
    {"basic",          BASIC},
    {"annotated",      ANNOTATED},
    {"categorical",    CATEGORICAL},
    {"unequal",        UNEQUAL},
    {"log",            LOG},
    {"discrete",       DISCRETE},
    {"correlation",    CORRELATION},
    {"density",        DENSITY},
    {"contour",        CONTOUR},
    {"temporal",       TEMPORAL},
    {"cluster",        CLUSTER},
    {"bubble",         BUBBLE},
    {"marginal",       MARGINAL},
    {"confusion",      CONFUSION},
    {"pivot",          PIVOT},
    {"polar",          POLAR},
    {"radial_cluster", RADIAL_CLUSTER},
    {"hex_grid",       HEX_GRID},
    {"horizon",        HORIZON},
    {"moods",          MOODS},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, HeatmapVariant::Basic};

}  // namespace

// The view stays valid for the whole run, as the rows have static storage.
std::span<const records::VariantRow> HeatmapVariant::keys_and_aliases() { return ROWS; }

std::string_view HeatmapVariant::default_key() { return TABLE.default_key(); }

// The word "clock" stands among the aliases of row 15, so the cast gives Polar.
HeatmapVariant::Code HeatmapVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::heatmap
