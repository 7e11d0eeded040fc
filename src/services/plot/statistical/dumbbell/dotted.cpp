#include "services/plot/statistical/dumbbell/dotted.h"

#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::dotted {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    common::row_label(frame, p, r);
    common::connector_open(page, r);
    page += " stroke=\"#94a3b8\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>";
    // The dots are drawn over the rings: only the outer edge of a ring shows.
    common::styled_circles(page, p, r, 5, " fill=\"#fff\" stroke=\"", "\" stroke-width=\"2.2\"/>");
    common::dots(page, spec, p, r, 5, 5);
}

}  // namespace

std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row); }

}  // namespace tarn::dumbbell::dotted
