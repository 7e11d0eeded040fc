// The chord family's variants: numbered 0 to 5, the number being the row of
// the key/alias table. Its default key is the arc diagram's shared "basic".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::chord {

struct ChordVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Ribbon = 1,
        Arc = 2,
        Mono = 3,
        Directed = 4,
        Bipartite = 5,
    };
    static constexpr std::size_t COUNT = 6;

    static std::span<const records::VariantRow> keys_and_aliases();
    // One language prefix dropped, then an exact match; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::chord
