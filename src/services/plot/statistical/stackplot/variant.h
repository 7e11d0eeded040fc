// The stackplot family's variants: numbered 0 to 4, the number being the row
// of the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::stackplot {

struct StackplotVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Streamgraph = 1,
        Normalized = 2,
        Radial = 3,
        Ribbon = 4,
    };
    static constexpr std::size_t COUNT = 5;

    // The five rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::stackplot
