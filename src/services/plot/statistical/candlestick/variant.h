// The candlestick family's variants: numbered 0 to 10, the number being the
// row of the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::candlestick {

struct CandlestickVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Hollow = 1,
        Ohlc = 2,
        Heikin = 3,
        Outlined = 4,
        Line = 5,
        Mountain = 6,
        Range = 7,
        Volume = 8,
        Milestone = 9,
        Indicators = 10,
    };
    static constexpr std::size_t COUNT = 11;

    // The eleven rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::candlestick
