// The box-plot family's variants: numbered 0 to 9, the number being the row of
// the key/alias table and the value the renderers find in `BoxplotSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::boxplot {

struct BoxplotVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Horizontal = 1,
        Notched = 2,
        Grouped = 3,
        Points = 4,
        Outliers = 5,
        Strip = 6,
        Swarm = 7,
        Violin = 8,
        LetterValue = 9,
    };
    static constexpr std::size_t COUNT = 10;

    // The ten rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::boxplot
