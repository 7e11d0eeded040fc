// What the three event-plot variants share: the events grouped into rows by
// category with the x range over every event, the row frame around them (the
// page ends with the drawing kit's `finalize`), the row layout and the event
// tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/eventplot/spec.h"

namespace tarn::eventplot::common {

struct Prepared {
    std::vector<std::string> names;         // distinct categories, first appearance first
    std::vector<std::vector<double>> rows;  // events of each name in request order; never empty
    double lo = 0;
    double hi = 0;
};

// Nothing when `x` or `categories` is empty.
std::optional<Prepared> prepare(const EventplotSpec& spec);

// The row frame: plot box 100, 38, width - 120, height - 90, ticks over lo..hi.
tarn::common::Frame open_frame(const EventplotSpec& spec, double lo, double hi);
// A row label whose baseline lies 3 below the real y, written with two decimals.
void label_left(tarn::common::Frame& frame, std::string_view label, double y);

// The rows' layout inside the plot box.
struct Layout {
    double left = 0;
    double top = 0;
    double pw = 0;
    double row_h = 0;  // plot height / rows
    double lo = 0;
    double span = 1e-9;

    Layout(const tarn::common::Frame& frame, const Prepared& prepared);
    double x(double v) const { return (v - lo) / span * pw + left; }
};

// Row r's colour: the request's palette, else the default one, cycling.
std::uint32_t row_colour(const EventplotSpec& spec, std::size_t r);

// The ticks of one row, all from y1 to y2 in one colour and stroke `style`:
// `<line data-idx="{k}" data-y="{v}" x1="{x}" y1="{y1}" x2="{x}" y2="{y2}" stroke="#c" {style}/>`.
// The row's constant texts are written once.
class TickRow {
public:
    TickRow(std::string& page, double y1, double y2, std::uint32_t colour, std::string_view style);

    void tick(std::size_t k, double v, double x);

private:
    std::string& page_;
    std::string mid_;   // `" y1="{y1}" x2="`
    std::string tail_;  // `" y2="{y2}" stroke="#c" {style}/>`
};

// Stroke styles of the event ticks and of the density rug.
inline constexpr std::string_view TICK_STYLE = "stroke-width=\"1.6\"";
inline constexpr std::string_view RUG_STYLE = "stroke-width=\"1.2\" stroke-opacity=\"0.7\"";

// The rows of ticks centred in their bands (the basic and connected plots):
// per row its label, then `under` (when given), then the ticks.
using UnderTicks = void (*)(std::string& page, const std::vector<double>& events, const Layout& layout, double yc,
                            std::uint32_t colour);
void centred_rows(tarn::common::Frame& frame, const EventplotSpec& spec, const Prepared& prepared, const Layout& layout,
                  UnderTicks under);

// prepare, open_frame, the variant's rows, the page end; the empty text when
// there is no event to place.
using RowsWriter = void (*)(tarn::common::Frame& frame, const EventplotSpec& spec, const Prepared& prepared,
                            const Layout& layout);
std::string render_rows(const EventplotSpec& spec, RowsWriter rows);

}  // namespace tarn::eventplot::common
