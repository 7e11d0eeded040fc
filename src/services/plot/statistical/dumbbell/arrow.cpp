/*
 * Draws each row as a line with an arrow head at its end value, by handing a row writer to the
 * shared render loop.
 */
#include "services/plot/statistical/dumbbell/arrow.h"

#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::arrow {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

// The arrow head, defined once per page before the rows.
constexpr std::string_view ARROW_HEAD =
    "<defs><marker id=\"tw-db-arr\" viewBox=\"0 0 10 10\" refX=\"8\" refY=\"5\" markerWidth=\"7\" "
    "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"#475569\"/></marker></defs>";

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    common::row_label(frame, p, r);
    common::connector_open(page, r);
    // The id here must match the one in ARROW_HEAD, or the line is drawn without a head.
    page += " stroke=\"#475569\" stroke-width=\"2.2\" marker-end=\"url(#tw-db-arr)\"/>";
    // The start dot, of the same radius, is painted over this ring, so just the outer half of its
    // stroke, from 5 to 6 px, shows.
    common::styled_circle(page, r.sx, r, 5, " fill=\"#fff\" stroke=\"", p.start_colour, "\" stroke-width=\"2\"/>");
    common::dots(page, spec, p, r, 5, 6);
}

}  // namespace

std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row, ARROW_HEAD); }

}  // namespace tarn::dumbbell::arrow
