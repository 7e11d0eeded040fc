// The word-cloud family's variants, numbered 0 to 7 (the row of the key and
// alias table), and the shape words of the basic variant's mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/plot/statistical/wordcloud/spec.h"
#include "services/records/records.h"

namespace tarn::wordcloud {

struct WordCloudVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Image = 1,
        Labelmap = 2,
        Network = 3,
        Bubble = 4,
        Context = 5,
        Neuron = 6,
        Cosmos = 7,
    };
    static constexpr std::size_t COUNT = 8;

    // The eight rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

// The mask shape of a shape word: one language prefix dropped, then an exact
// match against the shape words; any other word gives the rectangle.
MaskShape mask_shape_of(std::string_view word);

}  // namespace tarn::wordcloud
