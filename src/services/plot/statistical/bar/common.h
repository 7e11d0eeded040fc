// Data preparation of the bar family: the flat render input every bar
// renderer reads, the family's named series, and filling both from a request.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/statistical/bar/variant.h"

namespace tarn::bar {

// A series name and its values; series need not have the same length.
using NamedSeries = std::pair<std::string, std::vector<double>>;

// Render input of every bar variant: filled once per request, read-only for
// the renderers. It owns the request's texts and lists (moved or copied), so
// nothing of the parsed request has to outlive the fill.
struct BarSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::string legend_position = "none";
    std::vector<hover::HoverSlot> hover;
    std::vector<std::uint32_t> palette;  // may be empty: renderers use the default palette
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> color_groups;
    std::vector<double> error_low;
    std::vector<double> error_high;
    std::vector<double> overlay_line;
    std::string overlay_line_label;
    std::vector<NamedSeries> series;
    std::vector<std::string> offset_groups;
    std::vector<double> widths;
    std::vector<std::string> super_categories;
    std::string unit_description;
    double units_per_icon = 1.0;
    double bar_gap = 0.2;
    double bargroup_gap = 0.1;
    std::int32_t width = 900;
    std::int32_t height = 480;
    std::uint32_t color_hex = 0;  // 0: no single colour given
    std::uint32_t color_low = 0x636efa;
    std::uint32_t color_high = 0xf43f5e;
    std::int32_t icon_size = 24;
    std::int32_t max_icons_per_column = 10;
    std::int32_t corner_radius = 0;
    char orientation = 'v';
    BarVariant::Code variant = BarVariant::Basic;
    std::uint8_t theme = 0;  // chart theme code; 0 none, 1 deluxe, 2 prism, ...
    bool gridlines = false;
    bool show_values = false;
};

// Most values the named series built from a flat value list may hold together,
// and most cells (series times labels) a multi-series bar page draws.
inline constexpr std::size_t MAX_SERIES_CELLS = std::size_t{1} << 24;

// How many of `series_count` series over `label_count` labels fit in
// MAX_SERIES_CELLS cells: all of them, or the first that fit, with a note on
// standard error. Every series counts as a full row of labels, since the
// series renderers draw a missing value as 0.
std::size_t series_that_fit(std::size_t series_count, std::size_t label_count);

// The names of the first `count` series (all of them when fewer), in order, as
// a page of series bars names them on its picture.
std::vector<std::string_view> series_names(std::span<const NamedSeries> series, std::size_t count);

// Named series: one per row of `series` (named from `series_names`, else
// "S1", "S2", ...); without `series`, one per series name taking `label_count`
// values each from the flat `values` (0.0 where missing), as many series as
// fit in MAX_SERIES_CELLS values; otherwise none.
std::vector<NamedSeries> build_series(const chart_input::ChartArgs& args, const chart_input::ChartOpts& opts,
                                      std::size_t label_count);

// Grid lines of a bar builder: on when the request says true, else the calling
// thread's default (a request's false does not switch off a default that is on).
bool gridlines_of(const chart_input::ChartOpts& opts);

// The render input for a parsed request. The request's labels and values move
// into it (pass the data record as an rvalue when it is not needed
// afterwards); every other list is copied.
BarSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::bar
