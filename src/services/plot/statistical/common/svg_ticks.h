// Scale furniture around a plot rectangle: tick labels, the two axis lines and
// single grid lines. Scripts tell a vertical grid line from a horizontal one by
// comparing x1 with x2 (or y1 with y2), so a vertical line always repeats its x.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/numfmt.h"

namespace tarn::common {

struct IntText;

// The forms of the tick labels of an x and of a y axis running from `first`
// to `last` in `steps` equal steps: on the x axis the thousands form from
// 10000, the whole form from 1000, two decimals otherwise; on the y axis the
// whole form from 1000 in magnitude, two decimals below; each made one form
// for the axis and shortened where those would not hold it (`kit::tick_form`).
kit::TickForm x_tick_form(double first, double last, int steps);
kit::TickForm y_tick_form(double first, double last, int steps);

// X tick label centred on (x, y) in the axis's form.
void svg_tick_x(std::string& out, std::int32_t x, std::int32_t y, double value, const kit::TickForm& form);

// Y tick label ending at (x, y) in the axis's form.
void svg_tick_y(std::string& out, std::int32_t x, std::int32_t y, double value, const kit::TickForm& form);

// The y axis along the left edge, then the x axis along the bottom edge.
void svg_axis_lines(std::string& out, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

// The zero line of a value axis that runs below zero, from (x1, y1) to
// (x2, y2): bars stand on it, up or down (right or left) by their sign.
void svg_zero_line(std::string& out, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// Written after the picture of lying bars that reach both ways from a zero
// line, or that stand in stacks: they no longer share one left edge, by which the page scripts guess
// that bars lie, so on this page they take the way the builder says its bars
// stand (the picture's `data-tw-layout`) and guess by the shapes only where
// it says nothing. Pages whose bars share that edge carry nothing more.
void put_lying_bars_rule(std::string& out);

// One grid line; written hidden rather than left out, so a page holds the same
// lines whether the grid is shown or not.
void svg_hgrid_vis(std::string& out, std::int32_t x1, std::int32_t x2, std::int32_t y, bool visible);
void svg_vgrid_vis(std::string& out, std::int32_t x, std::int32_t y1, std::int32_t y2, bool visible);

// Most bytes one grid line takes.
inline constexpr std::size_t GRID_LINE_BYTES = 256;

// The same grid lines written at `at`, which has room for GRID_LINE_BYTES (see
// MarkupWriter); each returns the position after the line.
char* put_hgrid_vis(char* at, std::int32_t x1, std::int32_t x2, std::int32_t y, bool visible);
char* put_vgrid_vis(char* at, std::int32_t x, std::int32_t y1, std::int32_t y2, bool visible);
// A vertical grid line whose ends were written beforehand, for charts that
// draw many lines with the same ends.
char* put_vgrid_vis(char* at, std::int32_t x, const IntText& y1, const IntText& y2, bool visible);

}  // namespace tarn::common
