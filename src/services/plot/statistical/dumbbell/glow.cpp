/*
 * Draws a thin line, a faint halo around each value and then the dots, using the shared render
 * loop.
 */
#include "services/plot/statistical/dumbbell/glow.h"

#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::glow {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    common::row_label(frame, p, r);
    common::connector_open(page, r);
    page += " stroke=\"#6b7280\" stroke-width=\"1.4\"/>";
    common::styled_circles(page, p, r, 12, " fill=\"", "\" fill-opacity=\"0.18\"/>");
    common::dots(page, spec, p, r, 5, 5);
}

}  // namespace

// The reach stays at the default 6, so the 12 px halos don't count as marks running into the
// legend.
std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row); }

}  // namespace tarn::dumbbell::glow
