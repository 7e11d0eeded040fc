// Edits of a canvas by element name: hover groups (highlighted together in
// the page), move groups (moved together), moves and resizes, the layout file
// the page's editor downloads, page styles and scripts, and tooltip cards on
// named circles and polygons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

// Moves the named element by (dx, dy) and, for charts, pictures and
// rectangles, grows it by (dw, dh) (never below 4 pixels). A moved chart
// takes its placement record and pins with it. Answers whether anything was
// asked of an element that could take it (see the canvas page's editor).
bool apply_delta_by_name(Canvas& canvas, std::string_view name, double dx, double dy, double dw, double dh);

// Applies the editor's layout file: an object of element names to
// {"dx", "dy", "dw", "dh"} (each optional) or [dx, dy, dw, dh] (a prefix).
// Answers the number of entries that changed an element. Throws a `Value`
// CanvasError with the reader's "{reason} at line {line} column {column}" for
// a text that is not such a file; nothing is applied then.
std::uint64_t apply_deltas_json(Canvas& canvas, std::string_view text);

// Sets the hover group of every listed chart, text, line, circle, rectangle,
// polygon or wedge; answers how many were set (a name listed twice counts twice).
std::uint64_t link(Canvas& canvas, std::string_view group, const std::vector<std::string>& members);
// Sets the hover group of placed chart `ref`.
void set_group(Canvas& canvas, std::uint64_t ref, std::string_view group);
// Moves every member of a move group; answers how many moves were applied.
std::uint64_t move_group(Canvas& canvas, std::string_view group, double dx, double dy);

// Gives the named circle or polygon a new tooltip card; false when the name
// finds no such element.
bool tooltip(Canvas& canvas, std::string_view name, hover::HoverSlot slot);

}  // namespace tarn::dashboard
