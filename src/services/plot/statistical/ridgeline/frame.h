// The frame every ridgeline variant draws in: the picture opened, one group
// per ridge in paint order (its marks, then its baseline and label), the
// legend and axis titles, and the page shell. A variant says what it writes
// for one ridge, which colour each ridge takes and whether a legend is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/ridgeline/pieces.h"

namespace tarn::ridgeline {

// One ridge as its variant draws it.
struct Ridge {
    std::size_t index = 0;                  // display position, 0 the top ridge
    std::int32_t base = 0;                  // baseline y: top + (index + 1) * row_h
    std::string_view colour;                // six hexadecimal digits
    std::span<const common::Point> points;  // the curve in pixels, one point per grid position
};

struct RidgeStyle {
    // Writes the ridge's marks into the open group (before its label).
    void (*marks)(std::string& svg, const RidgelineSpec& spec, const Prepared& prepared, const Ridge& ridge);
    std::size_t bytes_per_point;  // page reservation per ridge and grid position
    std::size_t bytes_per_ridge;  // on top of that, per ridge
    // Colour of the ridge at a display position; the palette's (default
    // palette when empty) unless a variant colours by position.
    std::uint32_t (*colour)(const RidgelineSpec& spec, std::size_t index, std::size_t ridges);
    bool legend;
};

// The palette colour of the ridge at `index`.
std::uint32_t palette_colour(const RidgelineSpec& spec, std::size_t index, std::size_t ridges);

// The page of the prepared ridges in the variant's style.
std::string draw_ridges(const RidgelineSpec& spec, const Prepared& prepared, const RidgeStyle& style);

// The ridge's fill opacity of the filled variants: fill_opacity / 255 held to
// 0.05 .. 1.
double fill_share(const RidgelineSpec& spec);

// The white underlay that hides what was painted behind a ridge, then its
// coloured fill at `opacity`.
void underlay_and_fill(std::string& svg, const Ridge& ridge, double opacity);

// The height of the ridge's outline over a value: the curve interpolated
// linearly between grid positions (the first or last density outside the
// grid), mapped into the ridge's row. Marks drawn up to it end on the outline.
double outline_y(const Prepared& prepared, const Ridge& ridge, double value);

// Pixel column of a value.
double value_x(const Prepared& prepared, double value);

// A mark standing on the baseline at a value, up to the outline: `<line x1
// y1 x2 y2 stroke`, left open for the caller's own attributes. Returns the
// column as written, for marks that follow at the same place.
std::string open_mark_line(std::string& svg, const Prepared& prepared, const Ridge& ridge, double value);

}  // namespace tarn::ridgeline
