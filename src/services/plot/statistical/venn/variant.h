// The Venn family's variants: numbered 0 to 4, the number being the row of
// the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::venn {

struct VennVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Euler = 1,
        Filled = 2,
        Minimal = 3,
        Exclusive = 4,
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

}  // namespace tarn::venn
