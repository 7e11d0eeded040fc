/*
 * Holds the names by which a request can ask for a slope variant and turns such a word into its
 * code. The three methods all read the same rows, directly or through TABLE, so the listed names
 * and the accepted ones stay in step.
 */
#include "services/plot/statistical/slope/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::slope {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "direction", "classic"};
constexpr std::array<Names, 3> MONOCHROME{"mono", "uniform", "single_color"};
constexpr std::array<Names, 3> HIGHLIGHTED{"highlight", "top", "movers"};
constexpr std::array<Names, 3> BUMPS{"bumpchart", "rank", "ranking"};
constexpr std::array<Names, 3> CURVED{"curve", "bezier", "smooth"};
constexpr std::array<Names, 3> THICK{"magnitude", "weighted", "weight"};
constexpr std::array<Names, 3> DIVERGING{"delta", "change", "centered"};
constexpr std::array<Names, 3> STEPPED{"step", "elbow", "rectilinear"};

// A row's position is its code, so the order must match the enum and the renderer table in
// render_slope_html.cpp. A missing row would compile and leave an empty one at the end.
constexpr std::array<records::VariantRow, SlopeVariant::COUNT> ROWS{{
    {"basic",       BASIC},
    {"monochrome",  MONOCHROME},
    {"highlighted", HIGHLIGHTED},
    {"bumps",       BUMPS},
    {"curved",      CURVED},
    {"thick",       THICK},
    {"diverging",   DIVERGING},
    {"stepped",     STEPPED},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, SlopeVariant::Basic};

}  // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const records::VariantRow> SlopeVariant::keys_and_aliases() { return ROWS; }

std::string_view SlopeVariant::default_key() { return TABLE.default_key(); }

// The cast is right only while row numbers and codes agree: "bezier" stands in row 4, which is the
// code for curved.
SlopeVariant::Code SlopeVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::slope
