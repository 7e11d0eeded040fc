// Where the bulk loops of the canvas pages (packing, base64) split their work.
// Each caller hands over a loop body over a range of slots; every slot is
// written by exactly one call with the same arithmetic as one serial loop, so
// the output never depends on how the work was split.
#pragma once

#include <cstddef>
#include <functional>

namespace tarn::canvas_points {

// Runs body(begin, end) over consecutive ranges covering [0, count), ranges of
// at least `grain` slots. Returns when every range is done.
void for_each_range(std::size_t count, std::size_t grain,
                    const std::function<void(std::size_t, std::size_t)>& body);

}  // namespace tarn::canvas_points
