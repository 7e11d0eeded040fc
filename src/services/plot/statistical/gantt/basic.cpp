/*
 * Closes the shared bar rectangle without adding anything, both for its own variant and for
 * milestone's ordinary tasks.
 */
#include "services/plot/statistical/gantt/basic.h"

namespace tarn::gantt::basic {

void mark(std::string& page, const common::Prepared& p, const common::BarGeometry& bar) {
    common::bar_rect_open(page, p, bar);
    page += "/>";
}

std::string render(const GanttSpec& spec) { return common::render_rows(spec, &mark); }

}  // namespace tarn::gantt::basic
