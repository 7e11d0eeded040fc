/*
 * Holds the words by which a variant can be requested and turns a word into its number. Each row
 * pairs a key with its aliases, and the row's position is the variant number, so from_str needs
 * just a table lookup and a cast.
 */
#include "services/plot/statistical/candlestick/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::candlestick {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "filled"};
// Alias counts are written by hand: a word too many fails to compile, but a word too few leaves an
// empty alias at the end.
constexpr std::array<Names, 3> HOLLOW{"empty", "japanese", "white_up"};
constexpr std::array<Names, 3> OHLC{"western", "bar", "tick"};
constexpr std::array<Names, 3> HEIKIN{"heikin_ashi", "ha", "smoothed"};
constexpr std::array<Names, 3> OUTLINED{"outline", "stroke", "wireframe"};
constexpr std::array<Names, 3> LINE{"close", "lineplot", "trend"};
constexpr std::array<Names, 3> MOUNTAIN{"area", "filled_area", "shade"};
constexpr std::array<Names, 3> RANGE{"hl", "highlow", "spread"};
constexpr std::array<Names, 3> VOLUME{"crypto", "with_volume", "trading"};
constexpr std::array<Names, 4> MILESTONE{"milestones", "story", "narrative", "highlight_reel"};
constexpr std::array<Names, 3> INDICATORS{"multi_ma", "moving_averages", "technical"};

// Row order must match both the Code values and the renderer table, or a word would select another
// variant's drawing.
constexpr std::array<records::VariantRow, CandlestickVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"hollow",     HOLLOW},
    {"ohlc",       OHLC},
    {"heikin",     HEIKIN},
    {"outlined",   OUTLINED},
    {"line",       LINE},
    {"mountain",   MOUNTAIN},
    {"range",      RANGE},
    {"volume",     VOLUME},
    {"milestone",  MILESTONE},
    {"indicators", INDICATORS},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, CandlestickVariant::Basic};

}  // namespace

std::span<const records::VariantRow> CandlestickVariant::keys_and_aliases() { return ROWS; }

std::string_view CandlestickVariant::default_key() { return TABLE.default_key(); }

// The cast holds because rows and codes share their numbering: "story" is an alias in row 9, which
// is Milestone.
CandlestickVariant::Code CandlestickVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::candlestick
