// What the seven dumbbell variants share: the rows in display order with the
// value axis (which always holds 0) and the two series colours, the row frame
// with its two-entry legend, the hoverable end dot, and the render loop that
// hands each row's positions to the variant's row writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell::common {

struct Prepared {
    std::vector<std::string> labels;
    std::vector<double> starts;
    std::vector<double> ends;
    std::size_t count = 0;
    double lo = 0;
    double hi = 1;
    double span = 1;  // at least 1
    std::uint32_t start_colour = 0x636efa;
    std::uint32_t end_colour = 0x22d3ee;
};

// The rows in display order (`sort_order` over the start values), or nothing
// when labels, starts or ends are empty.
std::optional<Prepared> prepare(const DumbbellSpec& spec);

// `<circle data-idx="{2i+s}" data-series="{s}" data-y data-lbl="{label} ({name})" cx cy r fill/>`
// for row i's start (s 0) or end (s 1) value.
void data_dot(std::string& page, const Prepared& prepared, std::size_t i, int series, std::string_view name,
              std::int64_t cx, std::int64_t cy, int r, std::uint32_t colour);

// The row frame: plot box 132, 38, width - 152, height - 90, ticks over lo..hi.
tarn::common::Frame open_frame(const DumbbellSpec& spec, const Prepared& prepared);
void label_left(tarn::common::Frame& frame, const std::vector<std::string>& labels, std::size_t i, std::int32_t y);

// Where row i's marks stand.
struct RowGeometry {
    std::size_t i = 0;
    std::int64_t y = 0;   // row centre
    std::int64_t sx = 0;  // start and end positions
    std::int64_t ex = 0;
    std::int64_t xl = 0;  // the smaller of the two
    std::int64_t w = 1;   // their distance, 1 when below 2
};

// Writes one row: its label and marks.
using RowWriter = void (*)(tarn::common::Frame& frame, const DumbbellSpec& spec, const Prepared& prepared,
                           const RowGeometry& row);

// The room the two legend entries take at the plot's top right.
struct LegendBox {
    std::int64_t left = 0, right = 0, top = 0, bottom = 0;
    // Whether the row's marks, `reach` px about its line and past its ends,
    // run into it.
    bool under(const RowGeometry& row, std::int64_t reach) const;
};
LegendBox legend_box(const tarn::common::Frame& frame, const DumbbellSpec& spec);

// The two legend entries (their names on the picture's ground where rows run
// beneath them), the end of the picture and the page end with the request's
// hover slots.
std::string finalize(tarn::common::Frame frame, const DumbbellSpec& spec, std::uint32_t start_colour,
                     std::uint32_t end_colour, bool marks_under);

// prepare, open_frame, `before_rows` (once), every row, finalize; the empty
// text when there is no row. `reach`: how far a row's solid marks stand from
// its line and past its ends (its dots' radius).
std::string render_rows(const DumbbellSpec& spec, RowWriter row, std::string_view before_rows = {},
                        std::int64_t reach = 6);

// The start dot (series 0, radius r_start) and the end dot (series 1, radius r_end) of a row.
void dots(std::string& page, const DumbbellSpec& spec, const Prepared& p, const RowGeometry& row, int r_start,
          int r_end);
// The frame's label of the row.
void row_label(tarn::common::Frame& frame, const Prepared& p, const RowGeometry& row);

// `<line x1="{sx}" y1="{y}" x2="{ex}" y2="{y}"` of the connector, left open.
void connector_open(std::string& page, const RowGeometry& row);
// `<circle cx="{x}" cy="{y}" r="{r}"{before}{colour}{after}` on the row: a
// ring, halo or other undecorated circle around a value.
void styled_circle(std::string& page, std::int64_t x, const RowGeometry& row, int r, std::string_view before,
                   std::uint32_t colour, std::string_view after);
// The same circle at both values, in the start and the end colour.
void styled_circles(std::string& page, const Prepared& p, const RowGeometry& row, int r, std::string_view before,
                    std::string_view after);

}  // namespace tarn::dumbbell::common
