/*
 * Maps a variant word to its number by way of one constant table. The place of a row in ROWS is
 * the variant's code, so from_str only has to cast the row number TABLE finds: "forecast" is an
 * alias in the tenth row and gives 9, Band. Everything is built at compile time and has static
 * storage, so the views handed out stay valid for the whole run.
 */
#include "services/plot/statistical/line/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::line {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 0> BASIC{};
constexpr std::array<Names, 2> MULTI{"multiline", "multiple"};
constexpr std::array<Names, 5> STEPPED{"step", "hv", "vh", "hvh", "vhv"};
constexpr std::array<Names, 2> SPLINE{"smooth", "curved"};
constexpr std::array<Names, 2> FILLED{"area", "fill"};
constexpr std::array<Names, 2> SPARKLINE{"spark", "tiny"};
constexpr std::array<Names, 2> DASHED{"dotted", "styled"};
constexpr std::array<Names, 2> CONNECTED_SCATTER{"markers", "lines+markers"};
constexpr std::array<Names, 2> GAPPED{"gaps", "missing"};
constexpr std::array<Names, 3> BAND{"confidence_band", "forecast", "range_band"};

// Rows must stay in the order of LineVariant::Code; swapping two would send their words to each
// other's renderer without a compile error.
constexpr std::array<records::VariantRow, LineVariant::COUNT> ROWS{{
    {"basic",             BASIC},
    {"multi",             MULTI},
    {"stepped",           STEPPED},
    {"spline",            SPLINE},
    {"filled",            FILLED},
    {"sparkline",         SPARKLINE},
    {"dashed",            DASHED},
    {"connected_scatter", CONNECTED_SCATTER},
    {"gapped",            GAPPED},
    {"band",              BAND},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, LineVariant::Basic};

}  // namespace

std::span<const records::VariantRow> LineVariant::keys_and_aliases() { return ROWS; }

std::string_view LineVariant::default_key() { return TABLE.default_key(); }

LineVariant::Code LineVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::line
