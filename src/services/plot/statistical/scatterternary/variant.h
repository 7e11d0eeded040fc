// The ternary scatter's variants: basic, bubble and labeled, numbered by their
// row of the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::scatterternary {

struct ScatterTernaryVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Bubble = 1,
        Labeled = 2,
    };
    static constexpr std::size_t COUNT = 3;

    static std::span<const records::VariantRow> keys_and_aliases();
    static std::string_view default_key();  // "basic"
    // One language prefix dropped, then an exact match; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::scatterternary
