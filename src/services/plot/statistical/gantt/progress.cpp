#include "services/plot/statistical/gantt/progress.h"

#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/gantt/common.h"

namespace tarn::gantt::progress {
namespace {

void track_and_fill(std::string& page, const common::Prepared& p, const common::BarGeometry& bar) {
    common::bar_rect_open(page, p, bar);
    page += " fill-opacity=\"0.28\" stroke=\"";
    kit::put_hex_color(page, bar.colour);
    page += "\" stroke-width=\"1\"/>";
    const double done = p.progress_values[bar.i];
    const std::int32_t fw = kit::sat_i32(std::round(static_cast<double>(bar.width) * done));
    if (fw > 0) {
        page += "<rect x=\"";
        kit::put_int(page, bar.x);
        page += "\" y=\"";
        kit::put_f2(page, bar.top);
        page += "\" width=\"";
        kit::put_int(page, fw);
        page += "\" height=\"";
        page += bar.bh_text;
        page += "\" rx=\"3\" fill=\"";
        kit::put_hex_color(page, bar.colour);
        page += "\"/>";
    }
    if (!(bar.bh > 10.0)) return;
    page += "<text x=\"";
    kit::put_int(page, std::int64_t{bar.x} + bar.width + 6);
    page += "\" y=\"";
    kit::put_int(page, std::int64_t{bar.yc} + 3);
    page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#64748b\">";
    kit::put_int(page, kit::sat_i32(std::round(done * 100.0)));
    page += "%</text>";
}

}  // namespace

std::string render(const GanttSpec& spec) { return common::render_rows(spec, &track_and_fill); }

}  // namespace tarn::gantt::progress
