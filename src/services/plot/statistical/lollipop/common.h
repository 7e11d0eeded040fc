// What the lollipop renderers share: the sorted marks with their value range,
// the opened picture with its plot rectangle, the marks' data attributes and
// dots, category labels, group colours and the closing of the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::common {

// The marks in drawing order. With the sort order "none" (or empty) the lists
// are the render input's whole lists and may be longer than `count`; renderers draw
// marks 0 to count - 1 only.
struct Prepared {
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> groups;  // one per mark, or empty when the render input's groups do not match the marks
    std::size_t count = 0;            // min(labels, values) of the render input
    double min = 0;                   // smallest of the first `count` values, NaN skipped (+inf when all NaN)
    double max = 0;                   // largest of them (-inf when all NaN)
};

// The page text of an opened picture and its plot rectangle.
struct LollipopCanvas {
    std::string page;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t plot_w = 0;
    std::int32_t plot_h = 0;
};

// The marks sorted by the render input's sort order, with their range; nothing when
// there is no mark to draw.
std::optional<Prepared> prepare(const LollipopSpec& spec);

// Room for a page of the render input's marks beyond `fixed` bytes, so that a
// long page is not copied as it grows.
std::size_t page_room(const LollipopSpec& spec, std::size_t fixed);

// The picture root with its plot rectangle (`width` - left - right by
// `height` - top - bottom, computed in 64 bits and held to the 32-bit range)
// and the title centred at (width / 2, 26), on a page with room for its marks.
LollipopCanvas open(const LollipopSpec& spec, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom);

// ` data-idx="{i}" data-y="{value}" data-lbl="{label}"` of mark i.
void data_attrs(std::string& page, const Prepared& p, std::size_t i);

// The stem of mark i: `<line` with its data attributes from (x1, y1) to
// (x2, y2) stroked in the colour, then `rest` (the remaining attributes and
// the tag's end, as ` stroke-width="2"/>`).
void stem(std::string& page, const Prepared& p, std::size_t i, std::int32_t x1, std::int32_t y1, std::int32_t x2,
          std::int32_t y2, std::uint32_t color, std::string_view rest);

// The dot of mark i: a circle with its data attributes, centre, radius and fill.
void dot(std::string& page, const Prepared& p, std::size_t i, std::int32_t cx, std::int32_t cy, int r,
         std::uint32_t color);

// A category label centred under (x, y), cut to 12 bytes.
void x_tick_label(std::string& page, std::int32_t x, std::int32_t y, std::string_view label);
// A category label turned by -40 degrees about (x, y), ending there, cut to 16 bytes.
void x_tick_label_rotated(std::string& page, std::int32_t x, std::int32_t y, std::string_view label);

// The value scale of the vertical variants whose marks stand side by side
// from the zero line: lo = min(min, 0), span = max(max, 0) - lo raised to 1,
// one slot of plot_w / count per mark.
struct Columns {
    double lo = 0;
    double span = 1;
    double slot = 0;
    double plot_h = 0;
    std::int64_t left = 0;
    std::int64_t bottom = 0;

    std::int32_t x(std::size_t i) const;  // centre of slot i
    std::int32_t y(double v) const;       // height of a value (NaN on the bottom edge)
};
Columns columns(const Prepared& p, const LollipopCanvas& c);

// How many marks one category label stands for: ceil(count / 14), at least 1.
std::size_t label_step(std::size_t count);
// The category label of a vertical variant: plain below 8 marks, rotated from 8.
void category_label(std::string& page, std::size_t count, std::int32_t x, std::int32_t y, std::string_view label);

// The value axis of the vertical variants, from lo to lo + span: six
// horizontal grid lines (hidden ones written too), the y-axis title, six
// value ticks and the two axis lines.
// The axis lines are left out when `axis_lines` is false.
void value_axis(std::string& page, const LollipopCanvas& c, double lo, double span, bool grid_visible,
                std::string_view y_label, bool axis_lines = true);

// The distinct texts of the list in order of first appearance.
std::vector<std::string> unique_groups(std::span<const std::string> groups);

// Each mark's group as its position among the distinct groups (in order of
// first appearance), found once per page through a hash map; no ranks for an
// empty group list.
struct GroupRanks {
    std::vector<std::string_view> names;  // the distinct groups, views into the ranked list
    std::vector<std::size_t> rank;        // rank[i]: position of mark i's group in `names`
};
GroupRanks rank_groups(std::span<const std::string> groups);

// The picture of the plain column variants: the page opened with the column
// margins, the column scale, the value axis written, the row of category
// labels with how many marks one label stands for, and the group ranks.
struct ColumnPicture {
    LollipopCanvas canvas;
    Columns columns;
    std::int32_t label_y = 0;
    std::size_t label_step = 1;
    GroupRanks ranks;
};
ColumnPicture column_picture(const LollipopSpec& spec, const Prepared& p);

// The colour of mark i: the render input's `color` when the palette is empty; else the
// palette entry of the mark's group rank, or of i itself when there are no
// groups (entries cycling).
std::uint32_t color_for(const LollipopSpec& spec, const GroupRanks& ranks, std::size_t i);

// Closes the picture and wraps it into the chart page with the render input's title
// and hover slots.
// With `fitted_names`, the picture is followed by the script fitting those
// rows of names (common/name_fit.h), keeping clear of what `clear` picks.
std::string finalize(std::string& page, const LollipopSpec& spec, std::string_view fitted_names = {},
                     std::string_view clear = {});

// A pixel position from 64-bit integer arithmetic, held to the 32-bit range.
inline std::int32_t px(std::int64_t v) { return kit::clamp_i32(v); }

}  // namespace tarn::lollipop::common
