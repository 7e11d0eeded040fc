/*
 * Serialises the hover slots and moves the frame into `Frame::html`, which can only be called on
 * an rvalue.
 */
#include "services/plot/statistical/common/finalize.h"

#include <utility>

#include "services/plot/html/hover_json.h"

namespace tarn::common {

std::string finalize(Frame frame, const std::vector<hover::HoverSlot>& slots) {
    if (slots.empty()) return std::move(frame).html("[]");
    return std::move(frame).html(hover::slots_to_json(slots));
}

}  // namespace tarn::common
