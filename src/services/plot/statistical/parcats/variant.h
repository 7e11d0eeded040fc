// The parallel-categories family's variants: basic (0) and highlight (1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::parcats {

struct ParcatsVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Highlight = 1,
    };
    static constexpr std::size_t COUNT = 2;

    // The two rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::parcats
