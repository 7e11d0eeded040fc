#include "services/plot/statistical/eventplot/connected.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/eventplot/common.h"

namespace tarn::eventplot::connected {
namespace {

// The row's events in ascending order (stable; a NaN value last), joined.
void line(std::string& page, const std::vector<double>& events, const common::Layout& layout, double yc,
          std::uint32_t colour) {
    const tarn::common::Order order = tarn::common::sort_indices(events, events.size(), {}, "asc");
    std::string y_text = ",";  // every point lies on the row's centre
    kit::put_f2(y_text, yc);
    page += "<polyline points=\"";
    char x_text[kit::F2_BYTES + 1];
    bool first = true;
    for (const std::size_t k : order) {
        char* at = x_text;
        if (!first) *at++ = ' ';
        first = false;
        at = kit::write_f2(at, layout.x(events[k]));
        page.append(x_text, static_cast<std::size_t>(at - x_text));
        page += y_text;
    }
    page += "\" fill=\"none\" stroke=\"";
    kit::put_hex_color(page, colour);
    page += "\" stroke-width=\"1\" stroke-opacity=\"0.4\"/>";
}

void rows(tarn::common::Frame& frame, const EventplotSpec& spec, const common::Prepared& p,
          const common::Layout& layout) {
    const double h = std::max(0.6 * layout.row_h, 4.0) * 0.5;
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        const double yc = static_cast<double>(r) * layout.row_h + layout.top + 0.5 * layout.row_h;
        common::label_left(frame, p.names[r], yc);
        const std::uint32_t colour = common::row_colour(spec, r);
        const std::vector<double>& events = p.rows[r];
        if (events.size() >= 2) line(frame.page, events, layout, yc, colour);
        common::TickRow ticks(frame.page, yc - h, yc + h, colour, common::TICK_STYLE);
        for (std::size_t k = 0; k < events.size(); ++k) ticks.tick(k, events[k], layout.x(events[k]));
    }
}

}  // namespace

std::string render(const EventplotSpec& spec) { return common::render_rows(spec, &rows); }

}  // namespace tarn::eventplot::connected
