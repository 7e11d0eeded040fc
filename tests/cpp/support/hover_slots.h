// Test helper: a tooltip record holding only a title.
#pragma once

#include <string>
#include <utility>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn_test {

inline tarn::hover::HoverSlot titled_slot(std::string title) {
    tarn::hover::HoverSlot s;
    s.title = std::move(title);
    return s;
}

}  // namespace tarn_test
