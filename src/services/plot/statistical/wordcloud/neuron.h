// The neuron word cloud: the words the spiral placement manages to place
// become glowing nodes (halo, core dot, word), each joined to its two nearest
// other nodes by faint synapse lines that fade with their length.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud::neuron {

// Writes the neuron page into `page`; the empty text when the render input has no
// words or no frequencies.
void render(std::string& page, const WordCloudSpec& spec);

// The stroke opacity of a synapse of squared length `d2` on a width x height
// picture: 1 - max(length, 1) / (0.45 max(width, height)), at least 0.04,
// written as 0.22 when above it.
void put_synapse_opacity(std::string& out, double d2, std::int32_t width, std::int32_t height);

}  // namespace tarn::wordcloud::neuron
