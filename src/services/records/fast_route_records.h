// What a native page renderer of `_tarn_call_fast` takes. The route records
// (builder name and point threshold) are a central table of the registries;
// the renderers belong to the modules that draw the pages, which hand them in
// through their install.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::records {

// The options record of the native renderers: the fast call path fills it
// from the keyword arguments of a call and hands it to whichever renderer takes
// the call; each renderer reads only the fields it needs. Texts are borrowed
// from the call for its duration; a text the caller did not give is empty,
// never absent. The defaults are those of the x-y route; each route sets its
// own before reading the keywords.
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

// A run of numbers is a contiguous sequence of 64-bit floats; a list of texts
// is a sequence of UTF-8 texts. Every renderer returns a complete page and
// never fails.
using Run = std::span<const double>;
using Texts = std::span<const std::string_view>;

// x and y may differ in length.
using XyRenderer = std::string (*)(std::string_view title, Run x, Run y, const NativeChartOpts& opts);
using LabeledRenderer = std::string (*)(std::string_view title, Texts labels, Run values, const NativeChartOpts& opts);
using OhlcRenderer = std::string (*)(std::string_view title, Texts labels, Run open, Run high, Run low, Run close,
                                     const NativeChartOpts& opts);
using HierarchyRenderer = std::string (*)(std::string_view title, Texts labels, Texts parents, Run values,
                                          const NativeChartOpts& opts);

}  // namespace tarn::records
