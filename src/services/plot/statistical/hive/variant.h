// The hive plot's variants: numbered 0 to 4, the number being the row of the
// key/alias table. Its default key is the arc diagram's shared "basic".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::hive {

struct HiveVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Curved = 1,
        Weighted = 2,
        Minimal = 3,
        Directed = 4,
    };
    static constexpr std::size_t COUNT = 5;

    static std::span<const records::VariantRow> keys_and_aliases();
    // One language prefix dropped, then an exact match; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::hive
