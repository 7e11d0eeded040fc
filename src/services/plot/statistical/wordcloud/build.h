// Entry of the word-cloud family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud {

// The family entry ("build_wordcloud", family word "wordcloud"): reads the
// request, fills `WordCloudSpec`, renders the variant and runs the shorter
// post-pass (background, annotations, option steps, colour bindings), also on
// the empty text a renderer gives when it has no words. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request, with the family's defaults: 900 by
// 500, fonts 12 to 72, `frequencies` or else `values`, sort order "none".
WordCloudSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::wordcloud
