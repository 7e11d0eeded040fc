#include "services/plot/canvas_points/parallel_ranges.h"

namespace tarn::canvas_points {

// One range on the calling thread until the process-wide worker pool is part
// of the library; the callers already cut their work into independent slots.
void for_each_range(std::size_t count, std::size_t grain,
                    const std::function<void(std::size_t, std::size_t)>& body) {
  (void)grain;
  if (count > 0) body(0, count);
}

}  // namespace tarn::canvas_points
