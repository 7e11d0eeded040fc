// The lollipop family's variants: numbered 0 to 8, the number being the row of
// the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::lollipop {

struct LollipopVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Cleveland = 1,
        Diverging = 2,
        Circular = 3,
        Office = 4,
        ConditionalColor = 5,
        Trend = 6,
        Custom = 7,
        Duel = 8,
    };
    static constexpr std::size_t COUNT = 9;

    // The nine rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::lollipop
