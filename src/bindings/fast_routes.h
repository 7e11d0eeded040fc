// The fast-path records of `_tarn_call_fast`: for a few builders, a native
// page renderer that replaces the JSON request when the input is large. Each
// record names a function-table builder; its route is taken only when the
// input has strictly more points than the record's threshold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/canvas_points/native_opts.h"

namespace tarn {

// A run of numbers is a contiguous sequence of 64-bit floats; a list of texts
// is a sequence of UTF-8 texts. Every renderer returns a complete page and
// never fails.
using Run = std::span<const double>;
using Texts = std::span<const std::string_view>;

// x and y may differ in length.
using XyRenderer = std::string (*)(std::string_view title, Run x, Run y, const NativeChartOpts& opts);
using LabeledRenderer = std::string (*)(std::string_view title, Texts labels, Run values,
                                        const NativeChartOpts& opts);
using OhlcRenderer = std::string (*)(std::string_view title, Texts labels, Run open, Run high, Run low,
                                     Run close, const NativeChartOpts& opts);
using HierarchyRenderer = std::string (*)(std::string_view title, Texts labels, Texts parents, Run values,
                                          const NativeChartOpts& opts);

// A record whose renderer is null names a route whose renderer is not part of
// the library yet: the call goes on as if the input were small.
struct NativeChartEntry {
    std::string_view name;
    XyRenderer renderer;
    std::size_t threshold;
};
struct LabeledChartEntry {
    std::string_view name;
    LabeledRenderer renderer;
    std::size_t threshold;
};
struct OhlcChartEntry {
    std::string_view name;
    OhlcRenderer renderer;
    std::size_t threshold;
};
struct HierarchyChartEntry {
    std::string_view name;
    HierarchyRenderer renderer;
    std::size_t threshold;
};
// Series totals are counted against no renderer: such calls take the JSON route.
struct SeriesChartEntry {
    std::string_view name;
    std::size_t threshold;
};

}  // namespace tarn

namespace tarn::fast_routes {

std::span<const NativeChartEntry> native_entries();
std::span<const LabeledChartEntry> labeled_entries();
std::span<const OhlcChartEntry> ohlc_entries();
std::span<const HierarchyChartEntry> hierarchy_entries();
std::span<const SeriesChartEntry> series_entries();

// The first record of each registry whose name equals `name` byte for byte
// (no snake_case step), or null.
const NativeChartEntry* find_native(std::string_view name);
const LabeledChartEntry* find_labeled(std::string_view name);
const OhlcChartEntry* find_ohlc(std::string_view name);
const HierarchyChartEntry* find_hierarchy(std::string_view name);

// Strictly more points than the threshold.
constexpr bool above(std::size_t count, std::size_t threshold) { return count > threshold; }

// Whether `labels` labels can carry `values` values: with `cols` column
// labels (cols > 0) each label is a row of `cols` cells.
constexpr bool labels_cover(std::size_t labels, std::size_t values, std::size_t cols) {
    if (cols == 0) return labels >= values;
    // labels * cols >= values, without overflow.
    return labels >= values / cols + (values % cols != 0 ? 1 : 0);
}

}  // namespace tarn::fast_routes
