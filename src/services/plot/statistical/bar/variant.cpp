/*
 * Maps a requested word to a bar variant through one constant table of keys and aliases.
 * `from_str` takes a row number from the table and casts it straight to `Code`, so the rows must
 * keep the order of the enum. The default key is read from the same table, which is built with
 * `Basic` as its default.
 */
#include "services/plot/statistical/bar/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::bar {
namespace {

using Names = std::string_view;

constexpr std::array<Names, 0> NO_ALIASES{};
constexpr std::array<Names, 2> HORIZONTAL{"h", "hbar"};
constexpr std::array<Names, 1> GROUPED{"group"};
constexpr std::array<Names, 1> STACKED{"stack"};
constexpr std::array<Names, 1> RELATIVE{"rel"};
// The key is spelt with an underscore and words are matched exactly, so the hyphenated spelling
// needs an entry of its own.
constexpr std::array<Names, 2> GROUPED_STACKED{"groupstack", "grouped-stacked"};
constexpr std::array<Names, 2> MARIMEKKO{"mekko", "mosaic"};
constexpr std::array<Names, 1> PICTOGRAM{"icon"};
constexpr std::array<Names, 2> MULTICATEGORY{"multi", "hierarchical"};
constexpr std::array<Names, 3> CIRCULAR{"circular_basic", "radial_bar", "polar_bar"};
constexpr std::array<Names, 2> CIRCULAR_GROUPED{"radial_grouped", "circular_groups"};
constexpr std::array<Names, 2> PYRAMID{"pyramid", "age_pyramid"};
constexpr std::array<Names, 3> DIVERGING{"signed", "delta", "bidirectional"};
constexpr std::array<Names, 3> DISTRIBUTION{"bar_box", "boxbar", "bar_boxplot"};
constexpr std::array<Names, 4> SPIRAL{"spiral_bar", "nautilus", "radial_spiral", "growth_spiral"};
constexpr std::array<Names, 4> HEDGEHOG{"flow_fan", "quill", "spike_flow", "relocation_fan"};
constexpr std::array<Names, 4> RADIAL_FLOW{"capital_flow", "hierarchical_radial", "sankey_radial", "flow_arc"};

// A new variant goes in at the position of its enum number, with `COUNT` raised to match; a
// surplus row does not compile.
constexpr std::array<records::VariantRow, BarVariant::COUNT> ROWS{{
    {"basic", NO_ALIASES},
    {"horizontal", HORIZONTAL},
    {"grouped", GROUPED},
    {"stacked", STACKED},
    {"relative", RELATIVE},
    {"grouped_stacked", GROUPED_STACKED},
    {"marimekko", MARIMEKKO},
    {"pictogram", PICTOGRAM},
    {"multicategory", MULTICATEGORY},
    {"circular", CIRCULAR},
    {"circular_grouped", CIRCULAR_GROUPED},
    {"population_pyramid", PYRAMID},
    {"diverging", DIVERGING},
    {"distribution", DISTRIBUTION},
    {"spiral", SPIRAL},
    {"hedgehog", HEDGEHOG},
    {"radial_flow", RADIAL_FLOW},
}};

constexpr common::VariantTable TABLE{ROWS, BarVariant::Basic};

}  // namespace

// The span views static storage, so callers may keep it for the life of the program.
std::span<const records::VariantRow> BarVariant::keys_and_aliases() { return ROWS; }

std::string_view BarVariant::default_key() { return TABLE.default_key(); }

// For example, "fr_hbar" loses its prefix, matches an alias in row 1 and becomes `Horizontal`.
BarVariant::Code BarVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::bar
