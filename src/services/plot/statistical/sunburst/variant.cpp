/*
 * Turns a variant word into its code through one constant table of keys and aliases. The lookup
 * yields a row number that is cast straight to the enum, so rows and enum values must stay in the
 * same order.
 */
#include "services/plot/statistical/sunburst/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::sunburst {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "ring"};
constexpr std::array<Names, 3> DONUT{"hole", "ring_hole", "donut_ring"};
constexpr std::array<Names, 3> OUTLINED{"outline", "stroke", "wireframe"};
constexpr std::array<Names, 3> GAPPED{"spaced", "isolated", "petals"};
constexpr std::array<Names, 3> DEPTH_FADE{"fade", "fading", "depth"};
constexpr std::array<Names, 3> MONO{"monochrome", "single", "uniform"};
constexpr std::array<Names, 4> ZOOMABLE{"zoom", "animated", "interactive", "drill"};

// Moving a row without its enum value would make its words select another variant. "wireframe"
// stands in row 2 and so gives Outlined. The same rows are handed out as a span, which stays valid
// because the array is static.
constexpr std::array<records::VariantRow, SunburstVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"donut",      DONUT},
    {"outlined",   OUTLINED},
    {"gapped",     GAPPED},
    {"depth_fade", DEPTH_FADE},
    {"mono",       MONO},
    {"zoomable",   ZOOMABLE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, SunburstVariant::Basic};

}  // namespace

std::span<const records::VariantRow> SunburstVariant::keys_and_aliases() { return ROWS; }

std::string_view SunburstVariant::default_key() { return TABLE.default_key(); }

SunburstVariant::Code SunburstVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::sunburst
