// The page of the two packed variants: words placed by the spiral inside a
// shape test, then written over the background.
#pragma once

#include <string>

#include "services/plot/statistical/wordcloud/common.h"

namespace tarn::wordcloud::common {

// Prepares, places with `test`, writes and finishes the page into `page`;
// the empty text when the render input has no words or no frequencies.
void render_packed(std::string& page, const WordCloudSpec& spec, ShapeTest test);

}  // namespace tarn::wordcloud::common
