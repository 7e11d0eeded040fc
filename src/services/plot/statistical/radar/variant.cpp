/*
 * Holds the words that name each radar variant and turns a request word into its code. The lookup
 * table answers with a row number that is cast straight to the code, so the rows and the
 * enumerators must keep the same order.
 */
#include "services/plot/statistical/radar/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::radar {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"default", "classic"};
// The size in the type must match the list: a larger one leaves empty words at the end, a smaller
// one does not compile.
constexpr std::array<Names, 3> LINES{"outline", "stroke", "no_fill"};
constexpr std::array<Names, 3> FILLED{"fill", "solid", "area"};
constexpr std::array<Names, 3> MARKERS{"dots", "points", "marker"};
constexpr std::array<Names, 2> DASHED{"dash", "dotted"};
constexpr std::array<Names, 2> STACKED{"stack", "cumulative"};
constexpr std::array<Names, 3> POLAR_BAR{"polar", "bar", "radial_bar"};
constexpr std::array<Names, 3> BAND{"range", "uncertainty", "minmax"};
constexpr std::array<Names, 4> PETAL{"flower", "bloom", "petal_diagram", "nightingale_petal"};

constexpr std::array<records::VariantRow, RadarVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"lines",     LINES},
    {"filled",    FILLED},
    {"markers",   MARKERS},
    {"dashed",    DASHED},
    {"stacked",   STACKED},
    {"polar_bar", POLAR_BAR},
    {"band",      BAND},
    {"petal",     PETAL},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, RadarVariant::Basic};

}  // namespace

// The rows have static storage, so the span stays valid for the whole run.
std::span<const records::VariantRow> RadarVariant::keys_and_aliases() { return ROWS; }

std::string_view RadarVariant::default_key() { return TABLE.default_key(); }

// For example, "bar" stands in row 6, counted from 0, the row of polar_bar.
RadarVariant::Code RadarVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::radar
