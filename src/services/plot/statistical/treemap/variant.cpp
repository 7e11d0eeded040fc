/*
 * Maps a request's word to a treemap variant through one table, where the row number is the code
 * itself. The rows here, the enum and the tile renderer's paint table must therefore keep the same
 * order.
 */
#include "services/plot/statistical/treemap/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::treemap {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "rounded"};
constexpr std::array<Names, 3> FLAT{"mosaic", "edge", "tiled"};
constexpr std::array<Names, 3> OUTLINED{"outline", "stroke", "wireframe"};
constexpr std::array<Names, 3> GAPPED{"spaced", "isolated", "padded"};
constexpr std::array<Names, 3> NESTED{"grouped", "framed", "parent"};
constexpr std::array<Names, 3> HEAT{"ramp", "magnitude", "intensity"};
constexpr std::array<Names, 3> MONO{"monochrome", "single", "uniform"};
constexpr std::array<Names, 3> TREND{"change", "delta", "yoy"};
// The count must match the words: a larger one compiles and leaves an empty text at the end as one
// more alias.
constexpr std::array<Names, 4> VORONOI{"voronoi_treemap", "organic", "polygon_treemap", "power_diagram"};

// "gapped" stands in row 3 because `Gapped` is 3. The array's type limits how many rows there are
// but does not check their order.
constexpr std::array<records::VariantRow, TreemapVariant::COUNT> ROWS{{
    {"basic",    BASIC},
    {"flat",     FLAT},
    {"outlined", OUTLINED},
    {"gapped",   GAPPED},
    {"nested",   NESTED},
    {"heat",     HEAT},
    {"mono",     MONO},
    {"trend",    TREND},
    {"voronoi",  VORONOI},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, TreemapVariant::Basic};

}  // namespace

std::span<const records::VariantRow> TreemapVariant::keys_and_aliases() { return ROWS; }

std::string_view TreemapVariant::default_key() { return TABLE.default_key(); }

TreemapVariant::Code TreemapVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::treemap
