// The fast-path registries. The renderers belong to the fast canvas pages and
// to the heatmap, icicle and candlestick families; a row keeps its place here
// with a null renderer until its renderer is part of the library, and then
// takes the renderer's address.
#include "bindings/fast_routes.h"

#include "services/plot/canvas_points/canvas_points_page.h"
#include "services/plot/default/bar/render_bar_native.h"
#include "services/plot/default/scatter/render_scatter_canvas.h"

namespace tarn::fast_routes {

namespace {

// The records hand back the page only; the renderers also answer the page id.
constexpr XyRenderer kLineFamily = [](std::string_view title, Run x, Run y, const NativeChartOpts& o) {
    return canvas_points::render_line_family_native_id(title, x, y, o).page;
};
constexpr XyRenderer kScatterFamily = [](std::string_view title, Run x, Run y, const NativeChartOpts& o) {
    return scatter::render_scatter_family_native_id(title, x, y, o).page;
};
constexpr LabeledRenderer kBarFamily = [](std::string_view title, Texts labels, Run values,
                                          const NativeChartOpts& o) {
    return bar::render_bar_family_native(title, labels, values, o).page;
};

constexpr NativeChartEntry NATIVE_CHART_ENTRIES[] = {
    {"build_line", kLineFamily, 3000},
    {"build_line_chart", kLineFamily, 3000},
    {"build_area_chart", kLineFamily, 3000},
    {"build_scatter_chart", kScatterFamily, 3000},
    {"build_bubble", kScatterFamily, 3000},
};

constexpr LabeledChartEntry LABELED_CHART_ENTRIES[] = {
    {"build_bar", kBarFamily, 500},
    {"build_heatmap", nullptr, 2000},  // render_heatmap_family_native
};

constexpr OhlcChartEntry OHLC_CHART_ENTRIES[] = {
    {"build_candlestick", nullptr, 500},  // render_candlestick_family_native
};

constexpr HierarchyChartEntry HIERARCHY_CHART_ENTRIES[] = {
    {"build_icicle", nullptr, 500},  // render_icicle_family_native
};

constexpr SeriesChartEntry SERIES_CHART_ENTRIES[] = {
    {"build_line", 20},
    {"build_line_chart", 20},
};

template <class T>
const T* first_named(std::span<const T> rows, std::string_view name) {
    for (const T& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace

std::span<const NativeChartEntry> native_entries() { return NATIVE_CHART_ENTRIES; }
std::span<const LabeledChartEntry> labeled_entries() { return LABELED_CHART_ENTRIES; }
std::span<const OhlcChartEntry> ohlc_entries() { return OHLC_CHART_ENTRIES; }
std::span<const HierarchyChartEntry> hierarchy_entries() { return HIERARCHY_CHART_ENTRIES; }
std::span<const SeriesChartEntry> series_entries() { return SERIES_CHART_ENTRIES; }

const NativeChartEntry* find_native(std::string_view name) { return first_named(native_entries(), name); }
const LabeledChartEntry* find_labeled(std::string_view name) { return first_named(labeled_entries(), name); }
const OhlcChartEntry* find_ohlc(std::string_view name) { return first_named(ohlc_entries(), name); }
const HierarchyChartEntry* find_hierarchy(std::string_view name) {
    return first_named(hierarchy_entries(), name);
}

}  // namespace tarn::fast_routes
