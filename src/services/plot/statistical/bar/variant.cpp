#include "services/plot/statistical/bar/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::bar {
namespace {

using Names = std::string_view;

constexpr std::array<Names, 0> kNoAliases{};
constexpr std::array<Names, 2> kHorizontal{"h", "hbar"};
constexpr std::array<Names, 1> kGrouped{"group"};
constexpr std::array<Names, 1> kStacked{"stack"};
constexpr std::array<Names, 1> kRelative{"rel"};
constexpr std::array<Names, 2> kGroupedStacked{"groupstack", "grouped-stacked"};
constexpr std::array<Names, 2> kMarimekko{"mekko", "mosaic"};
constexpr std::array<Names, 1> kPictogram{"icon"};
constexpr std::array<Names, 2> kMulticategory{"multi", "hierarchical"};
constexpr std::array<Names, 3> kCircular{"circular_basic", "radial_bar", "polar_bar"};
constexpr std::array<Names, 2> kCircularGrouped{"radial_grouped", "circular_groups"};
constexpr std::array<Names, 2> kPyramid{"pyramid", "age_pyramid"};
constexpr std::array<Names, 3> kDiverging{"signed", "delta", "bidirectional"};
constexpr std::array<Names, 3> kDistribution{"bar_box", "boxbar", "bar_boxplot"};
constexpr std::array<Names, 4> kSpiral{"spiral_bar", "nautilus", "radial_spiral",
                                       "growth_spiral"};
constexpr std::array<Names, 4> kHedgehog{"flow_fan", "quill", "spike_flow", "relocation_fan"};
constexpr std::array<Names, 4> kRadialFlow{"capital_flow", "hierarchical_radial",
                                           "sankey_radial", "flow_arc"};

constexpr std::array<records::VariantRow, BarVariant::kCount> kRows{{
    {"basic", kNoAliases},
    {"horizontal", kHorizontal},
    {"grouped", kGrouped},
    {"stacked", kStacked},
    {"relative", kRelative},
    {"grouped_stacked", kGroupedStacked},
    {"marimekko", kMarimekko},
    {"pictogram", kPictogram},
    {"multicategory", kMulticategory},
    {"circular", kCircular},
    {"circular_grouped", kCircularGrouped},
    {"population_pyramid", kPyramid},
    {"diverging", kDiverging},
    {"distribution", kDistribution},
    {"spiral", kSpiral},
    {"hedgehog", kHedgehog},
    {"radial_flow", kRadialFlow},
}};

constexpr common::VariantTable TABLE{kRows, BarVariant::Basic};

}  // namespace

std::span<const records::VariantRow> BarVariant::keys_and_aliases() { return kRows; }

std::string_view BarVariant::default_key() { return TABLE.default_key(); }

BarVariant::Code BarVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::bar
