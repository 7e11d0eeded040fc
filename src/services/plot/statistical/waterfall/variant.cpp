/*
 * Turns a word for a waterfall style into its variant code through one compile-time table of keys
 * and aliases. The key listing hands out the rows themselves, while the default key and the word
 * lookup go through TABLE, built over those same rows.
 */
#include "services/plot/statistical/waterfall/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::waterfall {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "bars"};
constexpr std::array<Names, 3> STEPPED{"step", "staircase", "stairs"};
constexpr std::array<Names, 3> LOLLIPOP{"stick", "popsicle", "lolly"};
constexpr std::array<Names, 3> ARROWED{"arrow", "directional", "tipped"};
constexpr std::array<Names, 3> DELTA{"percent", "annotated", "pct"};
constexpr std::array<Names, 3> HORIZONTAL{"rows", "sideways", "h"};
constexpr std::array<Names, 3> TREND{"running_total", "cumulative_line", "with_trend"};

// Row order must follow the Code values, since a row's position is cast to a Code. A COUNT below
// the rows written here fails to compile.
constexpr std::array<records::VariantRow, WaterfallVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"stepped",    STEPPED},
    {"lollipop",   LOLLIPOP},
    {"arrowed",    ARROWED},
    {"delta",      DELTA},
    {"horizontal", HORIZONTAL},
    {"trend",      TREND},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, WaterfallVariant::Basic};

}  // namespace

// The span views static storage, so it stays valid after the call.
std::span<const records::VariantRow> WaterfallVariant::keys_and_aliases() { return ROWS; }

std::string_view WaterfallVariant::default_key() { return TABLE.default_key(); }

WaterfallVariant::Code WaterfallVariant::from_str(std::string_view word) {
    // "pct" is listed under "delta", row 4 counting from 0, giving the Code of value 4.
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::waterfall
