// The parallel-coordinates family's variants: numbered 0 to 8, the number
// being the row of the key/alias table. The deluxe page has no row: the
// request's chart theme selects it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::parallel {

struct ParallelVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Smooth = 1,
        Categorical = 2,
        Highlight = 3,
        Density = 4,
        Arc = 5,
        Ribbon = 6,
        Lineage = 7,
        Chronicle = 8,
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

}  // namespace tarn::parallel
