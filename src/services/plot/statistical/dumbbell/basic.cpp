/*
 * Draws the plain form, a round-capped grey line with a dot of radius 6 at each end, through the
 * shared render loop.
 */
#include "services/plot/statistical/dumbbell/basic.h"

#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::basic {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    common::row_label(frame, p, r);
    common::connector_open(page, r);
    // Ends the tag that connector_open leaves open; it must come before the dots are written.
    page += " stroke=\"#6b7280\" stroke-width=\"2\" stroke-linecap=\"round\"/>";
    common::dots(page, spec, p, r, 6, 6);
}

}  // namespace

std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row); }

}  // namespace tarn::dumbbell::basic
