// The page frame of the slope family, which the funnel family opens and closes
// its pages with as well: the root element with its background and title, and
// the closing step that wraps the picture into the page shell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::slope::common {

// What the frame reads of a render input.
struct FrameInput {
    std::string_view title;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const std::vector<hover::HoverSlot>* hover = nullptr;  // none: no hover data
};

// The root element of width by height (no data-tw: scripts take their
// defaults), the background rectangle and, for a non-empty title, the title
// at (width / 2, 26), escaped and not cut.
void open_svg(std::string& svg, const FrameInput& input);

// Appends "</svg>" to the picture and returns the complete page: the page
// shell around it with the title and the hover data of the slots.
std::string finalize(std::string svg, const FrameInput& input);

}  // namespace tarn::slope::common
