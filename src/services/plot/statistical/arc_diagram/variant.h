// The arc diagram's variants: numbered 0 to 4, the number being the row of the
// key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::arc_diagram {

struct ArcDiagramVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Bilateral = 1,
        Weighted = 2,
        Minimal = 3,
        Directed = 4,
    };
    static constexpr std::size_t COUNT = 5;

    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic": also the default key of the chord, hive and circos families.
    static std::string_view default_key();
    // One language prefix dropped, then an exact match; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::arc_diagram
