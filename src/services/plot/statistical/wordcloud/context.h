// The context word cloud: words placed by the force layout of
// context_layout.h and written as plain text marks, sized by frequency and
// coloured by source position or by the caller's colour group.
#pragma once

#include <string>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud::context {

// Writes the context page into `page`; the empty text when the render input has no
// words or no frequencies.
void render(std::string& page, const WordCloudSpec& spec);

}  // namespace tarn::wordcloud::context
