// Putting charts and pictures on a canvas and organising it into named
// rectangles (slots): pictures from URIs or files, slots and grids of slots,
// charts into slots, new pages for placed charts, and whole copies of a
// canvas, with or without its charts and pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

// Where a chart or picture goes and how it is shown.
struct Placement {
    double rotation = 0.0;
    double opacity = 1.0;
    std::string clip;
    std::string group;
    std::string name;
};

// The `src` of a picture: "data:", "http://" and "https://" sources as they
// are, any other text read as a file into a base64 data URI typed by its
// extension. Throws an `Io` CanvasError for a file that cannot be read, a
// `Value` one for a path holding a NUL character.
std::string image_uri(std::string_view src);

// Appends a picture (its source already a URI) at (x, y, w, h); answers its index.
std::uint64_t image(Canvas& canvas, std::string uri, const Box& box, const Placement& how);

// Slots "cell_{row}_{col}" of a rows x cols grid within (x, y, w, h) with the
// given gaps (0 rows or columns count as 1); answers their names row by row.
// Throws a `Value` CanvasError when the grid would hold more than MAX_GRID_CELLS.
inline constexpr std::uint64_t MAX_GRID_CELLS = 10'000'000;
std::vector<std::string> grid(Canvas& canvas, const Box& area, std::uint64_t rows, std::uint64_t cols, double gap_x,
                              double gap_y);

// Places a chart page into a slot, named after the slot unless `how.name`
// says otherwise (so a slot filled again replaces its chart). Throws a `Key`
// CanvasError "no slot named '{slot}'" for an unknown slot.
std::uint64_t fill(Canvas& canvas, std::string_view slot, std::string_view page, const Placement& how);

// Puts a new page into the named chart (frame, clip, group kept; pins
// dropped); false when the name finds no chart.
bool refill(Canvas& canvas, std::string_view name, std::string_view page);

// A copy without charts, pictures and pins, for filling the same layout again.
Canvas template_of(const Canvas& canvas);

}  // namespace tarn::dashboard
