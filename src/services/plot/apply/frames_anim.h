// Frame animation of a finished bar-like chart: the marks move through a list
// of frames under a play / step / slider control bar, in the browser.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarn::apply {

// Inserts the frames, the step period (`speed_ms`, at least 50) and the frame
// labels (`window.__tw_frames__`) with the animation script before the first
// `</body>` of the page and of every embedded page.
std::string apply_frames(std::string page, std::span<const std::vector<double>> frames, std::int64_t speed_ms,
                         std::span<const std::string> labels);

}  // namespace tarn::apply
