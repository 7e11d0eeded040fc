// The bullet family's variants, numbered by their row in the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::bullet {

struct BulletVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Stacked = 1,
        Thermo = 2,
        Segmented = 3,
        Minimal = 4,
        Dot = 5,
        Progress = 6,
        Compare = 7,
    };
    static constexpr std::size_t COUNT = 8;

    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::bullet
