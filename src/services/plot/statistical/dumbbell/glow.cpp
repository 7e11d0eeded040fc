#include "services/plot/statistical/dumbbell/glow.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::glow {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

void halo(std::string& page, const RowGeometry& r, std::int64_t x, std::uint32_t colour) {
    common::circle_open(page, x, r, 12);
    page += " fill=\"";
    kit::put_hex_color(page, colour);
    page += "\" fill-opacity=\"0.18\"/>";
}

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    common::label_left(frame, p.labels, r.i, kit::clamp_i32(r.y));
    common::connector_open(page, r);
    page += " stroke=\"#6b7280\" stroke-width=\"1.4\"/>";
    halo(page, r, r.sx, p.start_colour);
    halo(page, r, r.ex, p.end_colour);
    common::start_dot(page, spec, p, r, 5);
    common::end_dot(page, spec, p, r, 5);
}

}  // namespace

std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row); }

}  // namespace tarn::dumbbell::glow
