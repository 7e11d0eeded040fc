// The firehose builder of the function table ("build_firehose_chart").
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::firehose {

// Reads capacity (2..200,000, 2,000 by default), min_val and max_val (0 and
// 100; the top is kept above the bottom), width and height (900 x 300),
// color_hex and gridlines, renders the page and runs the request post-pass.
// The request's data fields are not read. Never fails.
html::Page build_firehose_chart(chart_input::Request& request);

}  // namespace tarn::firehose
