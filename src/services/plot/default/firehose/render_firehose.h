// The firehose stream chart: a page for a live stream of numbers far too fast
// to redraw as SVG. A 2D canvas holds the static frame; a WebGL2 canvas above
// it draws a ring buffer of heights as one line strip on every animation
// frame. The samples arrive after the page is shown, through the push hook
// that an embedding host calls; the server writes no data at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::firehose {

struct FirehoseInput {
    std::string_view title;
    std::uint64_t capacity = 2000;  // ring-buffer slots
    std::int32_t width = 900;
    std::int32_t height = 300;
    double bottom = 0;         // value at the bottom of the plot (tick labels only)
    double top = 100;          // value at the top
    std::uint32_t colour = 0;  // 0xRRGGBB; 0: the default blue
    bool grid = false;
};

// The page. Without WebGL2 in the browser it shows "WebGL2 unavailable" over
// the 2D frame and installs no hooks.
std::string render_firehose_canvas_html_id(const FirehoseInput& in);

}  // namespace tarn::firehose
