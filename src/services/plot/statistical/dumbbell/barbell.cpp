#include "services/plot/statistical/dumbbell/barbell.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::barbell {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

// A plate 14 x 22 centred on x: hoverable by its index and series, but with
// no value or label of its own for the fallback tooltip.
void plate(std::string& page, const RowGeometry& r, int series, std::int64_t x, std::uint32_t colour) {
    page += "<rect data-idx=\"";
    kit::put_uint(page, 2 * r.i + static_cast<std::size_t>(series));
    page += "\" data-series=\"";
    kit::put_int(page, series);
    page += "\" x=\"";
    kit::put_int(page, x - 7);
    page += "\" y=\"";
    kit::put_int(page, r.y - 11);
    page += "\" width=\"14\" height=\"22\" rx=\"2\" fill=\"";
    kit::put_hex_color(page, colour);
    page += "\"/>";
}

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    common::row_label(frame, p, r);
    page += "<rect x=\"";
    kit::put_int(page, r.xl);
    page += "\" y=\"";
    kit::put_int(page, r.y - 5);
    page += "\" width=\"";
    kit::put_int(page, r.w);
    page += "\" height=\"10\" rx=\"2\" fill=\"#475569\"/>";
    plate(page, r, 0, r.sx, p.start_colour);
    plate(page, r, 1, r.ex, p.end_colour);
    (void)spec;
}

}  // namespace

// The plates stand 11 px above and below the row's line.
std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row, {}, 11); }

}  // namespace tarn::dumbbell::barbell
