// The fast-path records. The renderers belong to the fast canvas pages and to
// the heatmap, icicle and candlestick families, whose installs hand them in by
// record name; a record keeps its place here whether or not its renderer is
// part of the library yet.
#include "bindings/route_records.h"

namespace tarn::fast_routes {

namespace {

constexpr RouteRecord NATIVE_RECORDS[] = {
    {"build_line", 3000},           // render_line_family_native_id
    {"build_line_chart", 3000},     // render_line_family_native_id
    {"build_area_chart", 3000},     // render_line_family_native_id
    {"build_scatter_chart", 3000},  // render_scatter_family_native_id
    {"build_bubble", 3000},         // render_scatter_family_native_id
};

constexpr RouteRecord LABELED_RECORDS[] = {
    {"build_bar", 500},       // render_bar_family_native
    {"build_heatmap", 2000},  // render_heatmap_family_native
};

constexpr RouteRecord OHLC_RECORDS[] = {
    {"build_candlestick", 500},  // render_candlestick_family_native
};

constexpr RouteRecord HIERARCHY_RECORDS[] = {
    {"build_icicle", 500},  // render_icicle_family_native
};

constexpr SeriesChartEntry SERIES_CHART_ENTRIES[] = {
    {"build_line", 20},
    {"build_line_chart", 20},
};

}  // namespace

std::span<const RouteRecord> native_records() { return NATIVE_RECORDS; }
std::span<const RouteRecord> labeled_records() { return LABELED_RECORDS; }
std::span<const RouteRecord> ohlc_records() { return OHLC_RECORDS; }
std::span<const RouteRecord> hierarchy_records() { return HIERARCHY_RECORDS; }
std::span<const SeriesChartEntry> series_entries() { return SERIES_CHART_ENTRIES; }

}  // namespace tarn::fast_routes
