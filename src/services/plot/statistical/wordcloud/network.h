// The keyword network: every word a circle node with its label above it (or
// on a clear side of it, see network_labels.h), on a golden-angle spiral with
// the most frequent word nearest the centre, joined by the caller's links
// (ends given as ranks) drawn as curved, faint paths.
#pragma once

#include <string>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud::common {

// Writes the network page into `page`; the empty text when the render input has no
// words or no frequencies.
void render_network(std::string& page, const WordCloudSpec& spec);

}  // namespace tarn::wordcloud::common
