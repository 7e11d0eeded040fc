// What every waterfall variant shares: the bar model (drawing order, total
// bars, running totals, the value axis and the vertical layout) and the
// drawing steps of the vertical frame: axes, category and value labels, the
// data attributes of a bar and the page closing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/waterfall/spec.h"

namespace tarn::waterfall::common {

// The size the page's style draws value labels at (`.tw-val`), above the
// font-size they are written with, and their ink on the card.
inline constexpr double VALUE_PX = 12;
inline constexpr std::uint32_t VALUE_INK = 0x374151;

// The most a picture reserves up front; a larger one grows as it is written.
inline constexpr std::uint64_t MOST_RESERVED = 64u << 20;

struct Prepared {
    std::vector<std::string> labels;  // in drawing order
    std::vector<double> values;       // each bar's own value, totals included
    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<bool> is_total;
    std::size_t n = 0;
    double vmin = 0;  // at most 0
    double vmax = 1;  // at least 1; 0 when every step lies below zero
    double range = 1;  // vmax - vmin, at least 1e-12
    std::int32_t left = 60;
    std::int32_t top = 46;
    std::int32_t bottom = 52;
    std::int32_t plot_w = 0;  // width - 80
    std::int32_t plot_h = 0;  // height - 98
    std::int32_t bar_w = 4;   // 0.62 of a slot, at least 4
    std::int32_t slot_w = 0;  // plot_w / n
    std::int32_t zero_y = 0;
    // Whether the widest value label fits a slot: where it does not, the
    // labels of neighbouring bars would run into each other, and the values
    // are left to the bars' tooltips.
    bool values_fit = true;
    // The box the title may take (none without a title): a value label over
    // the plot's top keeps out of it.
    std::optional<tarn::common::NameBox> title;
};

// True when the fully lower-cased label contains "total", "net" or "final".
bool is_total_label(std::string_view label);

// The bar model of the first min(labels, values) bars in `sort_order`;
// nothing when there is no bar.
std::optional<Prepared> prepare(const WaterfallSpec& spec);


// Root element, background and (when not empty) the title.
void open_svg(std::string& svg, const WaterfallSpec& spec);
// Six grid lines (hidden when `grid` is off), seven tick labels, the zero line
// and the value-axis line.
void axes(std::string& svg, bool grid, const Prepared& p);
// A category label of the x axis (class `tw-xt`) centred on x, cut to 10
// bytes at a character boundary.
void xlabel(std::string& svg, std::int64_t x, std::int64_t y, std::string_view label);
// A value label in the compact form, centred on x; with `halo`, over a band
// of the card's white that keeps a line drawn beneath it off its letters.
void value_text(std::string& svg, std::int64_t x, std::int64_t y, double v, bool halo = false);
// The same, written `anchor` (start, middle or end) of x in `ink`.
void value_text(std::string& svg, std::int64_t x, std::int64_t y, double v, std::string_view anchor,
                std::uint32_t ink);
// Whether a value label of v written centred on x at the baseline y would
// stand on the title.
bool on_title(const Prepared& p, std::int64_t x, std::int64_t y, double v);
// ` data-idx="i" data-y="…" data-lbl="…"` of bar i (i < n).
void data_attrs(std::string& svg, const Prepared& p, std::size_t i);
// Closes the picture and returns the page with the request's hover slots.
std::string finalize(std::string svg, const WaterfallSpec& spec);
// The same for the standing variants, whose names under the bars (`xlabel`)
// the page fits where they may run into each other.
std::string finalize(std::string svg, const WaterfallSpec& spec, const Prepared& p);

// Colour of bar i: blue totals, green rises, red falls.
std::uint32_t bar_colour(const Prepared& p, std::size_t i);

// Where bar i of a vertical variant stands.
struct BarGeom {
    std::int64_t y_start = 0;  // pixel row of the running total before the bar
    std::int64_t y_end = 0;    // and after it
    std::int64_t y = 0;        // top edge
    std::int64_t dy = 0;       // true height
    std::int64_t h = 2;        // drawn height, at least 2
    std::int64_t cx = 0;       // centre of the bar's slot
    std::int64_t x = 0;        // left edge of a bar of width bar_w
    std::uint32_t colour = 0;
    double label_value = 0;  // the running total for a total bar, else its value
};
BarGeom bar_geom(const Prepared& p, std::size_t i);

// Left edge of slot i.
std::int64_t slot_left(const Prepared& p, std::size_t i);

// The level dashed line from the end of bar i to the next bar's left edge,
// only when a next bar exists and is not a total. Dark: the basic and trend
// connector; light: that of the arrowed and delta variants.
void connector(std::string& svg, const Prepared& p, std::size_t i, bool dark);

// The rectangle of bar i, bar_w wide, carrying its data attributes.
void rect_bar(std::string& svg, const Prepared& p, std::size_t i, const BarGeom& g, std::string_view opacity);

// The value label of bar g, `above` pixels over the bar's top: there, unless
// it would stand on the title (a bar reaching the plot's top under it); then
// inside the bar's top, in an ink that reads on the bar (drawn at `opacity`
// over the card), or on a halo of the card where the bar is narrower than the
// label; under the bar's foot (`below` further, past what the variant draws
// there) where the bar is too short to hold it.
void value_over_bar(std::string& svg, const Prepared& p, const BarGeom& g, std::int64_t above, std::int64_t below,
                    double opacity);

// y of the category labels, 14 below the plot.
inline std::int64_t label_y(const Prepared& p) { return static_cast<std::int64_t>(p.top) + p.plot_h + 14; }

}  // namespace tarn::waterfall::common
