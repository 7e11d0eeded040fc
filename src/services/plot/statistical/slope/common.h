// What the slope variants share: the page frame (which the funnel and
// waterfall families open and close their pages with as well: the root element
// with its background and title, and the closing step that wraps the picture
// into the page shell), the rows in drawing order on one value scale, the two
// axes with their column titles, the dots and the side labels.
#pragma once

#include "kit/plot_box.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::common {

// What the frame reads of a render input.
struct FrameInput {
    std::string_view title;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const std::vector<hover::HoverSlot>* hover = nullptr;  // none: no hover data
    std::string_view layout = kit::LAYOUT_NONE;              // the picture's `data-tw-layout`
};

// The root element of width by height (no data-tw: scripts take their
// defaults), the background rectangle and, for a non-empty title, the title
// at (width / 2, 26), escaped and not cut.
void open_svg(std::string& svg, const FrameInput& input);

// The box that title may take at most; none for an empty title.
std::optional<tarn::common::NameBox> title_box(const FrameInput& input);

// Appends "</svg>" to the picture and returns the complete page: the page
// shell around it with the title and the hover data of the slots.
// With `fitted_names`, the picture is followed by the script fitting those
// rows of names (common/name_fit.h), clear of the texts `clear` picks.
std::string finalize(std::string svg, const FrameInput& input, std::string_view fitted_names = {},
                     std::string_view clear = {});

// The frame of a slope chart: its title, size and hover slots.
FrameInput frame_of(const SlopeSpec& spec);

// The rows in drawing order with the value scale shared by both columns and
// the picture's geometry.
struct Prepared {
    std::vector<std::string> labels;
    std::vector<double> lefts;
    std::vector<double> rights;
    std::size_t n = 0;
    double min = 0;  // over every left and right value, NaN skipped
    double max = 0;
    double range = 1e-12;  // max - min, at least 1e-12
    std::int32_t top = 56;
    std::int32_t left_x = 100;
    std::int32_t right_x = 600;  // width - 100
    std::int32_t plot_h = 414;   // height - 86
    std::int32_t width = 700;    // the picture's
    // Which rows write their side labels, left and right (empty: every row):
    // a label that would stand on one written before it is left to its row's
    // mark, which names it.
    std::vector<bool> left_shown, right_shown;
    bool shows_left(std::size_t i) const { return left_shown.empty() || left_shown[i]; }
    bool shows_right(std::size_t i) const { return right_shown.empty() || right_shown[i]; }

    // top + the value's place on the scale (the largest value at the top, the
    // smallest at top + plot_h, a NaN value at the top).
    std::int32_t y(double v) const;
};

// Nothing when labels, left or right values are empty; otherwise the first n
// rows in the `sort_order` of their left values.
std::optional<Prepared> prepare(const SlopeSpec& spec);

// The two axes at left_x and right_x with the column titles above them.
void draw_axes(std::string& svg, const SlopeSpec& spec, const Prepared& prepared);
// `<circle cx cy r="{r:.2}" fill="{colour}"/>`; the colour is "#" and six hex digits.
void dot(std::string& svg, std::int32_t cx, std::int32_t cy, std::string_view colour, double r);
// "label (value)" ending 6 left of x / starting 6 right of x, 4 below y; the
// label cut to 14 bytes on a character boundary. A label that would reach
// past the picture's side is shortened to it with an ellipsis (its value in
// short from a million), the whole text in its tooltip.
void label_left(std::string& svg, const Prepared& prepared, std::int32_t x, std::int32_t y, std::string_view label,
                double value);
void label_right(std::string& svg, const Prepared& prepared, std::int32_t x, std::int32_t y, std::string_view label,
                 double value);

// "#10B981" for a rise or no change, "#F43F5E" for a fall or a NaN value.
std::string_view direction_colour(double left, double right);
// Colour i of the palette (the default one when empty) as "#rrggbb".
std::string palette_text(const SlopeSpec& spec, std::size_t i);

// ` data-idx="{i}" data-lbl="{label}"` of row i (the label escaped, not cut).
void mark_attrs(std::string& svg, const Prepared& prepared, std::size_t i);

// `<line data-idx data-lbl x1 y1 x2 y2 stroke stroke-width stroke-linecap="round" opacity/>`
// from row i's left point to its right point.
void straight_line(std::string& svg, const Prepared& prepared, std::size_t i, std::string_view colour,
                   std::string_view width, std::string_view opacity);

// `<path data-idx data-lbl d="` of row i's mark, then, after the path data,
// `" fill="none" stroke="{colour}" {style}/>`.
void path_open(std::string& svg, const Prepared& prepared, std::size_t i);
void path_close(std::string& svg, std::string_view colour, std::string_view style);
// The path data of an S-shaped curve from (left_x, yl) to (right_x, yr) whose
// control points lie `bend` inside the two axes.
void s_curve(std::string& svg, const Prepared& prepared, std::int64_t yl, std::int64_t yr, std::int64_t bend);

// The dots at both ends of row i and, with `show_text`, its side labels.
void row_ends(std::string& svg, const SlopeSpec& spec, const Prepared& prepared, std::size_t i, std::string_view colour,
              double r);

// Draws the marks of every row (after the frame and, with `axes`, the axes).
using RowsWriter = void (*)(std::string& svg, const SlopeSpec& spec, const Prepared& prepared);
// The heights row i writes its left and right labels at, into `left[i]` and
// `right[i]` (NO_LABEL for a row that writes none).
inline constexpr std::int64_t NO_LABEL = INT64_MIN;
using LabelPlaces = void (*)(const SlopeSpec& spec, const Prepared& prepared, std::vector<std::int64_t>& left,
                             std::vector<std::int64_t>& right);
// Every row's labels at its values' heights (as `row_ends` writes them).
void value_places(const SlopeSpec& spec, const Prepared& prepared, std::vector<std::int64_t>& left,
                  std::vector<std::int64_t>& right);

// Of labels one under another at `ys`, those that stand clear of the labels
// kept before them, from the top down (a row of equal heights keeps its
// first); every one where all stand clear (then empty).
std::vector<bool> labels_kept_apart(std::span<const std::int64_t> ys);

// prepare, the reserved picture (1024 bytes and `row_bytes` a row), open_svg,
// draw_axes when `axes`, the rows (with `show_text`, the labels at `places`
// kept apart), finalize; the empty text when there is no row.
std::string render_rows(const SlopeSpec& spec, std::size_t row_bytes, bool axes, RowsWriter rows,
                        LabelPlaces places = &value_places);

}  // namespace tarn::slope::common
