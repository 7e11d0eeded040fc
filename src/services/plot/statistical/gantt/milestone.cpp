/*
 * Chooses a mark for each row: a diamond when start and end coincide, otherwise the basic bar. The
 * shared row loop calls the reach function as well as the writer, so that names and the key keep
 * clear of the diamonds.
 */
#include "services/plot/statistical/gantt/milestone.h"

#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/gantt/basic.h"
#include "services/plot/statistical/gantt/common.h"

namespace tarn::gantt::milestone {
namespace {

void point(std::string& page, double x, double y) {
    kit::put_f2(page, x);
    page += ',';
    kit::put_f2(page, y);
}

void diamond_or_bar(std::string& page, const common::Prepared& p, const common::BarGeometry& bar) {
    // A NaN difference is no milestone.
    if (!(std::fabs(p.ends[bar.i] - p.starts[bar.i]) < 1e-9)) {
        basic::mark(page, p, bar);
        return;
    }
    // The half diagonal exceeds half the bar height: a bar 20 high gives 12.4, a diamond 24.8
    // tall. It is centred on the bar's start, and the minimum bar width plays no part.
    const double d = 0.62 * bar.bh;
    const double cx = bar.x;
    const double cy = bar.yc;
    page += "<polygon";
    common::bar_data_attrs(page, p, bar.i);
    page += " points=\"";
    point(page, cx, cy - d);
    page += ' ';
    point(page, cx + d, cy);
    page += ' ';
    point(page, cx, cy + d);
    page += ' ';
    point(page, cx - d, cy);
    page += "\" fill=\"";
    kit::put_hex_color(page, bar.colour);
    page += "\" stroke=\"#fff\" stroke-width=\"1.4\"/>";
}

// A milestone's diamond reaches its half width either side of its point.
common::Reach diamond_reach(const common::Prepared& p, std::size_t i, double bar_height) {
    // This test and the 0.62 must match diamond_or_bar, or the space kept would not fit the mark
    // drawn.
    const double d = std::fabs(p.ends[i] - p.starts[i]) < 1e-9 ? 0.62 * bar_height : 0.0;
    return {d, d};
}

}  // namespace

std::string render(const GanttSpec& spec) { return common::render_rows(spec, &diamond_or_bar, &diamond_reach); }

}  // namespace tarn::gantt::milestone
