#include "services/plot/statistical/eventplot/connected.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/eventplot/common.h"

namespace tarn::eventplot::connected {
namespace {

// The row's events in ascending order (stable; a NaN value last), joined;
// nothing for a row of one event.
void line(std::string& page, const std::vector<double>& events, const common::Layout& layout, double yc,
          std::uint32_t colour) {
    if (events.size() < 2) return;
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
    common::centred_rows(frame, spec, p, layout, &line);
}

}  // namespace

std::string render(const EventplotSpec& spec) { return common::render_rows(spec, &rows); }

}  // namespace tarn::eventplot::connected
