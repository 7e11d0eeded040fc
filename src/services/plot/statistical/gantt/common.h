// What the three Gantt variants share: the rows in display order with their
// x range and category colours, the row frame around them, the data
// attributes of a task's mark, and the render loop that hands each row's
// geometry to the variant's mark writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/gantt/spec.h"

namespace tarn::gantt::common {

struct Prepared {
    std::vector<std::string> labels;
    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<std::string> categories;                     // n entries; all empty without enough categories
    std::vector<double> progress_values;                     // clamped to 0..1 (NaN kept); zeros without enough values
    std::vector<std::string> legend_names;                   // distinct non-empty categories, first appearance first
    std::unordered_map<std::string, std::uint32_t> colours;  // of each legend name
    std::size_t n = 0;
    double lo = 0;
    double span = 1;  // at least 1
};

// The rows in display order (`sort_order`), or nothing when labels, starts or
// ends are empty.
std::optional<Prepared> prepare(const GanttSpec& spec);

// ` data-idx="{i}" data-y="{end - start}" data-lbl="{label}"` of row i.
void bar_data_attrs(std::string& page, const Prepared& prepared, std::size_t i);

// The row frame: plot box 132, 38, width - 152, height - 90, ticks over lo to
// lo + span.
tarn::common::Frame open_frame(const GanttSpec& spec, const Prepared& prepared);
// The same with `right` px right of the plot (140: a column for the key).
tarn::common::Frame open_frame(const GanttSpec& spec, const Prepared& prepared, std::int32_t right);
void label_left(tarn::common::Frame& frame, const std::vector<std::string>& labels, std::size_t i, std::int32_t y);
// One legend entry per category (none without categories).
void legend(tarn::common::Frame& frame, const Prepared& prepared);

// Where row i's bar stands.
struct BarGeometry {
    std::size_t i = 0;
    std::int32_t x = 0;        // left + start offset
    std::int32_t yc = 0;       // row centre
    std::int64_t width = 0;    // W: the offset difference, 2 when below 3
    double top = 0;            // yc - bh / 2
    double bh = 0;             // bar height
    std::string_view bh_text;  // bh in the two-decimal form
    std::uint32_t colour = 0;
    double room_right = 0;  // where a text past the bar's end must end: the picture's edge or the key
};

// Writes one row's mark(s) after its label.
using MarkWriter = void (*)(std::string& page, const Prepared& prepared, const BarGeometry& bar);

// How far a row's mark reaches left of the bar's start and right of its end
// (a milestone's diamond, a share written past the bar).
struct Reach {
    double left = 0, right = 0;
};
using MarkReach = Reach (*)(const Prepared& prepared, std::size_t i, double bar_height);

// prepare, open_frame, per row label_left and the mark, legend and the page
// end with the request's hover slots; the empty text when there is no row.
// A row whose mark reaches (`reach`) into the column of names has its name
// ended clear of it.
std::string render_rows(const GanttSpec& spec, MarkWriter mark, MarkReach reach = nullptr);

// `<rect{da} x y width height rx="3" fill="#c"` without the closing "/>".
void bar_rect_open(std::string& page, const Prepared& prepared, const BarGeometry& bar);

}  // namespace tarn::gantt::common
