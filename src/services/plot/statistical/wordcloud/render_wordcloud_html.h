// The word-cloud dispatcher: the page of the render input's variant.
#pragma once

#include <string>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud {

// Writes the page of `spec.variant` into `page` (the empty text when the
// variant has nothing to draw); a number past the table draws the basic
// variant.
void render_wordcloud_html(std::string& page, const WordCloudSpec& spec);

}  // namespace tarn::wordcloud
