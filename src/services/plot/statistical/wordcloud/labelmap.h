// The label-map word cloud: a labelled point map, one dot per point coloured
// by its category and one bold label per category beside its centroid.
#pragma once

#include <string>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud::labelmap {

// Writes the whole page into `page`; a spec without points still gives the
// page with its background and title.
void render(std::string& page, const WordCloudSpec& spec);

}  // namespace tarn::wordcloud::labelmap
