// The cosmos word cloud: the star map of cosmos_layout.h written as a picture
// (glow filters, a faint star field, curved links, one glowing node with its
// label per word) and finished into the chart page.
#pragma once

#include <string>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud::cosmos {

// Writes the cosmos page into `page`; the empty text when the render input has no
// words or no frequencies.
void render(std::string& page, const WordCloudSpec& spec);

}  // namespace tarn::wordcloud::cosmos
