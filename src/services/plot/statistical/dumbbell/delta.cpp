/*
 * Draws a translucent bar between the two values, coloured by the direction of change, and lays
 * the dots over it.
 */
#include "services/plot/statistical/dumbbell/delta.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::delta {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    common::row_label(frame, p, r);
    // A NaN value counts as a fall.
    const bool rise = p.ends[r.i] >= p.starts[r.i];
    page += "<rect x=\"";
    // A rect can't have a negative width, so a fall is drawn from the smaller position too.
    kit::put_int(page, r.xl);
    page += "\" y=\"";
    kit::put_int(page, r.y - 4);
    page += "\" width=\"";
    kit::put_int(page, r.w);
    // Equal values count as a rise: 40 to 40 is green, 68 to 42 is red.
    page += rise ? "\" height=\"8\" rx=\"4\" fill=\"#10b981\" fill-opacity=\"0.55\"/>"
                 : "\" height=\"8\" rx=\"4\" fill=\"#ef4444\" fill-opacity=\"0.55\"/>";
    common::dots(page, spec, p, r, 6, 6);
}

}  // namespace

std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row); }

}  // namespace tarn::dumbbell::delta
