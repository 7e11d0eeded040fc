// The density family's variants: numbered 0 to 10, the number being the row
// of the key/alias table and the renderer the family entry routes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::kde {

struct KdeVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Outline = 1,
        Stepped = 2,
        Rug = 3,
        Histogram = 4,
        Normalized = 5,
        Cumulative = 6,
        Contour = 7,
        Levels = 8,
        Stack = 9,
        Fill = 10,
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

}  // namespace tarn::kde
