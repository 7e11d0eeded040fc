// The hexbin family's variants: numbered 0 to 12, the number being the row of
// the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::hexbin {

struct HexbinVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Outlined = 1,
        Spaced = 2,
        Highlight = 3,
        Mincnt = 4,
        Nested = 5,
        LogCounts = 6,
        Weighted = 7,
        Dotted = 8,
        Marginals = 9,
        Voronoi = 10,
        Neural = 11,
        Bloom = 12,
    };
    static constexpr std::size_t COUNT = 13;

    // The thirteen rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::hexbin
