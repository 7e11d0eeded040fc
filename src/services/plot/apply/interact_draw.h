// The sketch board: a drawing layer and its toolbar over a finished chart.
#pragma once

#include <string>
#include <string_view>

namespace tarn::apply {

// Inserts the drawing script, starting with `color`, before `</body>` of the
// page and of every embedded page. Only the first copy on a page acts.
std::string apply_draw_tool(std::string page, std::string_view color);

}  // namespace tarn::apply
