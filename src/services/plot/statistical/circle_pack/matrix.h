// The matrix variant: a catalogue of items as a grid of sized circles, one
// column per `parents` text and one row band per `categories` text (both most
// frequent first), each cell's circles stacked by a skyline packer; colour by
// `categories2`, a white glyph by `symbols`, opacity by `color_values`; column
// headings, row labels, stepped separators, a legend strip and one tooltip
// per item.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack::matrix {

// The page, or the empty text when there is no item (shortest of labels,
// parents, categories and values). A page whose grid of columns and rows
// could not be held by the machine throws std::bad_alloc before it is
// written.
std::string render(const CirclePackSpec& spec);

// The text with its first character replaced by its full upper-case mapping
// ("ß" gives "SS"); the rest unchanged.
std::string cap_label(std::string_view text);

}  // namespace tarn::circle_pack::matrix
