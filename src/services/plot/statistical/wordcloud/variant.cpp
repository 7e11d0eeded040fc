/*
 * Maps words to variant numbers and mask shapes through two tables built at compile time. Each
 * lookup yields a row number that is cast straight to the enum, so the order of the rows is what
 * gives a word its meaning. The tables are separate, which lets "default" and "spiral" stand in
 * both.
 */
#include "services/plot/statistical/wordcloud/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::wordcloud {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 5> BASIC{"default", "spiral", "rect", "shape", "shaped"};
constexpr std::array<Names, 5> IMAGE{"img", "mask", "picture", "photo", "silhouette"};
constexpr std::array<Names, 4> LABELMAP{"label_map", "datamap", "topic_map", "scatter_labels"};
// Matching is exact, so spellings with and without the underscore are listed separately.
constexpr std::array<Names, 5> NETWORK{"graph", "keywords", "co_occurrence", "cooccurrence", "knowledge_graph"};
constexpr std::array<Names, 5> BUBBLE{"bubbles", "packed", "circles", "packing", "pack"};
constexpr std::array<Names, 5> CONTEXT{"semantic", "text_network", "textnetwork", "force", "force_directed"};
constexpr std::array<Names, 5> NEURON{"neural", "brain", "synapse", "network_glow", "nodes"};
constexpr std::array<Names, 6> COSMOS{"stars", "galaxy", "nebula", "constellation", "space", "phyllotaxis"};

// Row order must follow WordCloudVariant::Code: "galaxy" is found in row 7, which becomes Cosmos.
constexpr std::array<records::VariantRow, WordCloudVariant::COUNT> ROWS{{
    {"basic",    BASIC},
    {"image",    IMAGE},
    {"labelmap", LABELMAP},
    {"network",  NETWORK},
    {"bubble",   BUBBLE},
    {"context",  CONTEXT},
    {"neuron",   NEURON},
    {"cosmos",   COSMOS},
}};

// The shape words, in MaskShape order: the first word of a row is its key.
constexpr std::array<Names, 4> RECTANGLE_WORDS{"rectangle", "default", "spiral", "box"};
constexpr std::array<Names, 3> CIRCLE_WORDS{"round", "disk", "ball"};
constexpr std::array<Names, 3> HEART_WORDS{"love", "cardioid", "valentine"};
constexpr std::array<Names, 2> BIRD_WORDS{"tweet", "swallow"};
constexpr std::array<Names, 3> GLASSES_WORDS{"sunglasses", "specs", "shades"};
constexpr std::array<Names, 2> DIAMOND_WORDS{"rhombus", "kite"};
constexpr std::array<Names, 2> STAR_WORDS{"polygon", "celestial"};

// Same rule for MaskShape: "love" is found in row 2, which becomes Heart. Moving a row without its
// enumerator changes the shape drawn.
constexpr std::array<records::VariantRow, MASK_SHAPE_COUNT> SHAPE_ROWS{{
    {"rect",    RECTANGLE_WORDS},
    {"circle",  CIRCLE_WORDS},
    {"heart",   HEART_WORDS},
    {"bird",    BIRD_WORDS},
    {"glasses", GLASSES_WORDS},
    {"diamond", DIAMOND_WORDS},
    {"star",    STAR_WORDS},
}};
// clang-format on

constexpr tarn::common::VariantTable TABLE{ROWS, WordCloudVariant::Basic};
// Row 0, the rectangle, answers words that match nothing.
constexpr tarn::common::VariantTable SHAPES{SHAPE_ROWS, 0};

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const records::VariantRow> WordCloudVariant::keys_and_aliases() { return ROWS; }

std::string_view WordCloudVariant::default_key() { return TABLE.default_key(); }

WordCloudVariant::Code WordCloudVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

MaskShape mask_shape_of(std::string_view word) { return static_cast<MaskShape>(SHAPES.row_of(word)); }

}  // namespace tarn::wordcloud
