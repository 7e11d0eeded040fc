// The options record of the native renderers: the fast call path fills it from
// the keyword arguments of a call and hands it to whichever renderer takes the
// call (the canvas point page, the canvas scatter page, the compact bar page,
// and the native heatmap, candlestick and icicle pages). Each renderer reads
// only the fields it needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// Texts are borrowed from the call for its duration; a text the caller did not
// give is empty, never absent. The defaults are those of the x-y route; each
// route sets its own before reading the keywords.
struct NativeChartOpts {
  std::string_view x_label;
  std::string_view y_label;
  std::string_view regression_type = "linear";  // "linear", "polynomial2", "log" or "exp"
  std::vector<std::string_view> categories;     // group name of each point; empty: one group
  std::string_view variant;                     // "horizontal" turns the compact bars
  std::int32_t width = 900;
  std::int32_t height = 500;
  std::uint32_t color_hex = 0;  // 0: no colour given, the renderer's default
  std::uint32_t cols = 0;       // column labels of a matrix input
  bool gridlines = true;
  bool show_regression = false;
};

// What a native renderer answers: the page and the page id its elements and
// hooks are named with.
struct NativePage {
  std::string page;
  std::uint64_t id = 0;
};

}  // namespace tarn
