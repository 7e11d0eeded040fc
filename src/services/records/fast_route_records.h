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

// The options handed to every native renderer. Texts the caller did not give
// are empty, never absent.
struct NativeRenderOpts {
    std::string_view x_label;
    std::string_view y_label;
    std::string_view regression_type = "linear";
    std::vector<std::string_view> categories;
    std::string_view variant;
    std::int32_t width = 900;
    std::int32_t height = 500;
    std::uint32_t color_hex = 0;  // 0: the default series colour
    std::uint32_t n_cols = 0;
    bool gridlines = true;
    bool show_regression = false;
};

// A run of numbers is a contiguous sequence of 64-bit floats; a list of texts
// is a sequence of UTF-8 texts. Every renderer returns a complete page and
// never fails.
using Run = std::span<const double>;
using Texts = std::span<const std::string_view>;

// x and y may differ in length.
using XyRenderer = std::string (*)(std::string_view title, Run x, Run y, const NativeRenderOpts& opts);
using LabeledRenderer = std::string (*)(std::string_view title, Texts labels, Run values,
                                        const NativeRenderOpts& opts);
using OhlcRenderer = std::string (*)(std::string_view title, Texts labels, Run open, Run high, Run low,
                                     Run close, const NativeRenderOpts& opts);
using HierarchyRenderer = std::string (*)(std::string_view title, Texts labels, Texts parents, Run values,
                                          const NativeRenderOpts& opts);

}  // namespace tarn::records
