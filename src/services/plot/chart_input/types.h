// The two records of a chart request: `ChartArgs` (the data a chart is drawn
// from) and `ChartOpts` (every setting apart from the data), plus `Annotation`,
// one free-hand annotation of the `annotations` option.
//
// Records hold options, not defaults: every field is absent until the request
// gives it, a JSON null also leaves it absent, and each reader applies its own
// default. `parse_all` (parse.h) fills both records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/chart_input/chart_opts_fields.h"
#include "services/plot/chart_input/hover_slot.h"

namespace tarn::chart_input {

// Colours wherever a palette is needed and the one at hand is empty; colour i of
// a palette of length n is entry i modulo n.
inline constexpr std::array<std::uint32_t, 10> DEFAULT_PALETTE = {
    0x636efa, 0xef553b, 0x00cc96, 0xab63fa, 0xffa15a, 0x19d3f3, 0xff6692, 0xb6e880, 0xff97ff, 0xfecb52,
};

using NumberList = std::vector<double>;
using TextList = std::vector<std::string>;

// A list of texts held as its distinct texts, in order of first appearance,
// and the number of each item's text among them: the form in which the fast
// call hands over labels that repeat (the categories of grouped data), so
// that grouping by label works on the distinct texts.
struct NumberedTexts {
    std::vector<std::string> names;      // each distinct text once, first appearance first
    std::vector<std::uint32_t> numbers;  // one per item: its text's place in `names`

    std::size_t size() const { return numbers.size(); }
    bool empty() const { return numbers.empty(); }
    const std::string& operator[](std::size_t i) const { return names[numbers[i]]; }
    // The items as plain texts.
    TextList texts() const;
};

// Data fields. JSON names are the field names, except that `x_values`,
// `y_values` and `z_values` are second names of `x`, `y` and `z`.
struct ChartArgs {
    std::optional<TextList> labels;                        // one label per item
    std::optional<NumberList> values;                      // one value per item, or the sample itself
    std::optional<NumberList> x;                           // also `x_values`
    std::optional<NumberList> y;                           // also `y_values`
    std::optional<NumberList> z;                           // also `z_values`
    std::optional<TextList> x_labels;                      // shared x positions of multi-series charts
    std::optional<std::vector<NumberList>> series;         // one list per series
    std::optional<std::vector<NumberList>> matrix;         // rows of a matrix
    std::optional<TextList> parents;                       // parent label per item; empty marks a root
    std::optional<TextList> categories;                    // group of each item or point
    std::optional<TextList> categories2;                   // second grouping level
    std::optional<TextList> x_categories;                  // column category of each bubble
    std::optional<TextList> y_categories;                  // row category of each bubble
    std::optional<std::vector<TextList>> category_series;  // texts per series or per record
    std::optional<NumberList> open;                        // candles
    std::optional<NumberList> high;
    std::optional<NumberList> low;
    std::optional<NumberList> close;
    std::optional<NumberList> volume;
    std::optional<NumberList> sizes;                  // size of each point
    std::optional<NumberList> overlay;                // second list of the histogram family
    std::optional<NumberList> left;                   // slope chart, left column
    std::optional<NumberList> right;                  // slope chart, right column
    std::optional<NumberList> start;                  // start of each row's interval
    std::optional<NumberList> end;                    // end of each row's interval
    std::optional<NumberList> size;                   // per-point size, next to `sizes`
    std::optional<TextList> charts;                   // complete chart pages to combine
    std::optional<double> value;                      // one single number (gauges)
    std::optional<NumberList> lats;                   // latitude of each point
    std::optional<NumberList> lons;                   // longitude of each point
    std::optional<TextList> axes;                     // axis names
    std::optional<TextList> words;                    // words of a word cloud
    std::optional<NumberList> frequencies;            // weight of each word
    std::optional<std::vector<NumberList>> data;      // rows of numbers
    std::optional<std::vector<std::int64_t>> mesh_i;  // first corner of each mesh triangle
    std::optional<std::vector<std::int64_t>> mesh_j;  // second corner
    std::optional<std::vector<std::int64_t>> mesh_k;  // third corner
    std::optional<NumberList> u;                      // vector components at each point
    std::optional<NumberList> v;
    std::optional<NumberList> w;
    std::optional<NumberList> field;  // scalar field over the x/y/z grid

    bool operator==(const ChartArgs&) const = default;
};

// One free-hand annotation. `kind` is "line", "arrow", "rect", "text", "hline"
// or "vline"; any other text draws nothing.
struct Annotation {
    std::string kind;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> x2;
    std::optional<double> y2;
    std::optional<std::string> text;
    std::optional<std::string> color;  // stroke colour, and text fill colour
    std::optional<double> stroke_width;
    std::optional<std::string> dash;  // SVG dash pattern
    std::optional<bool> frac;         // coordinates are fractions of the picture
    std::optional<double> font_size;
    std::optional<std::string> fill;  // fill of rectangles
    std::optional<double> opacity;

    bool operator==(const Annotation&) const = default;
};

// Options: 226 fields in the order of chart_opts_fields.h, each
// `std::optional<value type>` named by its JSON key. Colours given as numbers
// (`color_hex`, `palette` items, ...) hold 0xRRGGBB.
struct ChartOpts {
#define TARN_DECLARE_OPT(key, type, reader) std::optional<type> key;
    TARN_CHART_OPTS(TARN_DECLARE_OPT)
#undef TARN_DECLARE_OPT

    bool operator==(const ChartOpts&) const = default;

    // Hover slots from `hover_json`: empty when it is absent, empty, not JSON or
    // not an array; one slot per array element otherwise.
    std::vector<hover::HoverSlot> hj() const;
    // The palette to draw with: `palette` when present and not empty, else the
    // calling thread's default palette. May be empty; callers then use
    // `DEFAULT_PALETTE`.
    std::vector<std::uint32_t> pal() const;
    // True when `orientation`, ASCII lower-cased, is one of the horizontal words.
    bool is_horiz() const;
};

// The three values of a request, in this order (structured bindings:
// `auto [args, title, opts] = parse_all(text);`).
struct ChartRequest {
    ChartArgs args;
    std::string title;  // unescaped UTF-8; empty when absent
    ChartOpts opts;
};

}  // namespace tarn::chart_input
