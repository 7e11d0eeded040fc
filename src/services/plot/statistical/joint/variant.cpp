/*
 * Maps older panel names to family words through three fixed word lists, and serves the catalogue
 * rows from a constant table. Both lookups share the kde list, so a word added there changes the
 * resolved family and the contour default together.
 */
#include "services/plot/statistical/joint/variant.h"

#include <algorithm>
#include <array>

namespace tarn::joint {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 6> SCATTER_WORDS{"rug", "rug_marginal", "marginal_ticks", "regression_joint",
                                             "joint_regression", "regression_marginals"};
// The array size must equal the number of words. A larger one would leave empty entries at the
// end, and an empty name would then match.
constexpr std::array<Names, 7> HEXBIN_WORDS{"hist2d", "histogram2d", "density_heat", "hexbin_marginal",
                                            "hexbin_marginals", "joint_histogram", "three_variable_histogram"};
constexpr std::array<Names, 12> KDE_WORDS{"layered", "layered_bivariate", "joint_kde", "kde_joint", "kde_multi",
                                          "kde_smooth", "smooth_kde", "kde_scatter", "bivariate_kde",
                                          "overlapping_kde", "smooth_bivariate_kde", "multiple_bivariate_kde"};

constexpr std::array<records::VariantRow, 6> ROWS{{
    {"basic",               {}},
    {"hexbin_kde",          {}},
    {"hexbin_outlined_kde", {}},
    {"kde_histogram",       {}},
    {"layered_bivariate",   {}},
    {"scatter_bar",         {}},
}};
// clang-format on

template <std::size_t N>
bool listed(const std::array<Names, N>& words, std::string_view name) {
    // The match is exact and case-sensitive: "rug" is found, "Rug" is not.
    return std::find(words.begin(), words.end(), name) != words.end();
}

}  // namespace

namespace variant {

// No word stands in two lists, so the order of the tests does not matter. "kde_scatter" is in the
// kde list and gives "kde".
std::optional<std::string_view> resolve_legacy_panel(std::string_view name) {
    if (listed(SCATTER_WORDS, name)) return "scatter";
    if (listed(HEXBIN_WORDS, name)) return "hexbin";
    if (listed(KDE_WORDS, name)) return "kde";
    return std::nullopt;
}

bool is_kde_legacy(std::string_view name) { return listed(KDE_WORDS, name); }

}  // namespace variant

std::span<const records::VariantRow> JointVariant::keys_and_aliases() { return ROWS; }

// The default is whatever row comes first, so reordering the table changes it.
std::string_view JointVariant::default_key() { return ROWS[0].key; }

}  // namespace tarn::joint
