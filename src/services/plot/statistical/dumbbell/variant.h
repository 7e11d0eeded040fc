// The dumbbell family's variants, numbered by their row in the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::dumbbell {

struct DumbbellVariant {
    enum Code : std::uint8_t { Basic = 0, Arrow = 1, Delta = 2, Barbell = 3, Glow = 4, Dotted = 5, Ranked = 6 };
    static constexpr std::size_t COUNT = 7;

    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::dumbbell
