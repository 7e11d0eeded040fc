// The dendrogram family's forms: numbered 0 to 7, the number being the row of
// the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::dendrogram {

struct DendrogramVariant {
    enum Code : std::uint8_t {
        Vertical = 0,
        Horizontal = 1,
        Radial = 2,
        Compact = 3,
        Elegant = 4,
        Triangular = 5,
        Genealogy = 6,
        Bloom = 7,
    };
    static constexpr std::size_t COUNT = 8;

    // The eight rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "vertical".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Vertical.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::dendrogram
