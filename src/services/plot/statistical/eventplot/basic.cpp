#include "services/plot/statistical/eventplot/basic.h"

#include <algorithm>

#include "services/plot/statistical/eventplot/common.h"

namespace tarn::eventplot::basic {
namespace {

void rows(tarn::common::Frame& frame, const EventplotSpec& spec, const common::Prepared& p,
          const common::Layout& layout) {
    const double h = std::max(0.6 * layout.row_h, 4.0) * 0.5;
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        const double yc = static_cast<double>(r) * layout.row_h + layout.top + 0.5 * layout.row_h;
        common::label_left(frame, p.names[r], yc);
        const std::uint32_t colour = common::row_colour(spec, r);
        const std::vector<double>& events = p.rows[r];
        common::TickRow ticks(frame.page, yc - h, yc + h, colour, common::TICK_STYLE);
        for (std::size_t k = 0; k < events.size(); ++k) ticks.tick(k, events[k], layout.x(events[k]));
    }
}

}  // namespace

std::string render(const EventplotSpec& spec) { return common::render_rows(spec, &rows); }

}  // namespace tarn::eventplot::basic
