// A live stream: the latest (x, y) samples of a rolling chart, kept in two
// bounded lists, and the chart page and notebook frame made from them. The
// Python class `LiveStream` holds one and shows the frame through IPython's
// display functions under the stream's fixed display id.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::live_stream {

struct LiveStream {
    std::string kind;  // exactly "scatter" draws a scatter chart, anything else a line chart
    std::string title;
    std::vector<double> xs;
    std::vector<double> ys;
    std::string stream_id;           // "tw-live-{n}": the frame's id and the display id
    std::uint64_t max_points = 500;  // at least 2
    std::uint32_t color_hex = 0x636EFA;
    std::int32_t width = 900;
    std::int32_t height = 420;
    bool displayed = false;
};

// A new stream numbered from the process-wide counter (first 0); a
// `max_points` below 2 counts as 2.
LiveStream make(std::string kind, std::string title, std::uint64_t max_points, std::uint32_t color_hex,
                std::int32_t width, std::int32_t height);

// Keeps the newest `max_points` samples: k = len(xs) - max_points values
// leave the front of each list (of a shorter `ys`, as many as it has).
void trim(LiveStream& s);
void push(LiveStream& s, double x, double y);
void extend(LiveStream& s, std::span<const double> xs, std::span<const double> ys);
void clear(LiveStream& s);

// The builder request: compact JSON, keys in byte order; a line stream's x
// values become point labels. Samples that cannot be drawn (a NaN or infinite
// y, or x of a scatter stream) are left out, as are the samples of the longer
// list after unequal extends.
std::string request_json(const LiveStream& s);
// The chart page of the kept samples, as the line or scatter builder makes it.
std::string render_html(const LiveStream& s);
// The notebook frame showing `page`: an iframe whose srcdoc is the page with
// & and " escaped.
std::string iframe_html(const LiveStream& s, std::string_view page);

}  // namespace tarn::live_stream
