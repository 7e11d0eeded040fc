// The page end of a chart drawn into a `Frame`: the stackplot, Gantt and
// hexbin pages (and the area page) close their picture and shell here, with the
// request's tooltip records as the page's hover data.
#pragma once

#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/common/frame.h"

namespace tarn::common {

// Takes the frame over, appends "</svg>" and the shell tail with the frame's
// page id and the slots as hover JSON ("[]" when there are none), and answers
// the finished page text.
std::string finalize(Frame frame, const std::vector<hover::HoverSlot>& slots);

}  // namespace tarn::common
