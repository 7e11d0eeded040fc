/*
 * Draws each stage as one closed SVG path whose top edge takes the bottom width of the stage
 * before it, so the outline runs on without a jump. The prepared layout gives the rows and widths,
 * the loop carries one ratio from stage to stage, and the shared slope frame opens and closes the
 * page.
 */
#include "services/plot/statistical/funnel/rounded.h"

#include <cstdint>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/funnel/common.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::funnel::rounded {
namespace {

constexpr std::int64_t CORNER = 10;

void put_xy(std::string& out, std::int64_t x, std::int64_t y) {
    kit::put_int(out, x);
    out += ' ';
    kit::put_int(out, y);
}

}  // namespace

std::string render(const FunnelSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::FunnelLayout& layout = *prepared;
    const std::int64_t cx = layout.center_x;
    std::string svg;
    svg.reserve(layout.count * 320 + 1024);
    const slope::common::FrameInput frame = spec.frame();
    slope::common::open_svg(svg, frame);
    // The first stage starts at the full width. With a maximum of 100 and values 100, 60, 30, the
    // top and bottom ratios are 1 and 1, then 1 and 0.6, then 0.6 and 0.3.
    double previous = 1.0;
    for (std::size_t i = 0; i < layout.count; ++i) {
        const double ratio = layout.values[i] / layout.max_value;
        const std::int64_t wt = common::stage_width(previous, layout.max_width);
        const std::int64_t wb = common::stage_width(ratio, layout.max_width);
        previous = ratio;
        const std::int64_t yt = layout.row_top(i);
        const std::int64_t yb = yt + layout.stage_height;
        const std::int64_t ym = yt + layout.stage_height / 2;
        const std::int64_t xlt = cx - wt / 2, xrt = cx + wt / 2;
        const std::int64_t xlb = cx - wb / 2, xrb = cx + wb / 2;
        // The path runs clockwise from just right of the top left corner. Each Q takes the true
        // corner as its control point and ends 10 pixels straight above, below or beside it, so
        // the slanted sides join points already moved by CORNER.
        svg += R"(<path data-idx=")";
        kit::put_uint(svg, i);
        svg += R"(" data-lbl=")";
        kit::escape_xml(svg, layout.labels[i]);
        svg += R"(" d="M )";
        put_xy(svg, xlt + CORNER, yt);
        svg += " L ";
        put_xy(svg, xrt - CORNER, yt);
        svg += " Q ";
        put_xy(svg, xrt, yt);
        svg += ' ';
        put_xy(svg, xrt, yt + CORNER);
        svg += " L ";
        put_xy(svg, xrb, yb - CORNER);
        svg += " Q ";
        put_xy(svg, xrb, yb);
        svg += ' ';
        put_xy(svg, xrb - CORNER, yb);
        svg += " L ";
        put_xy(svg, xlb + CORNER, yb);
        svg += " Q ";
        put_xy(svg, xlb, yb);
        svg += ' ';
        put_xy(svg, xlb, yb - CORNER);
        svg += " L ";
        put_xy(svg, xlt, yt + CORNER);
        svg += " Q ";
        put_xy(svg, xlt, yt);
        svg += ' ';
        put_xy(svg, xlt + CORNER, yt);
        svg += R"( Z" fill=")";
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, i);
        kit::put_hex_color(svg, colour);
        svg += R"(" opacity="0.92"/>)";
        if (!spec.show_text) continue;
        // The path is drawn at opacity 0.92, so the label gets the colour as it looks over white.
        // Its room is the width at mid-height: 400 above and 240 below give 320.
        common::label_inside(svg, cx, ym, layout.labels[i], kit::blend_colour(colour, 0.92, 0xffffff),
                             common::name_room(layout, static_cast<double>(wt + wb) / 2), layout.fit_names);
        common::label_left_pct(svg, layout.margin_left - 8, ym, layout.values[i], layout.max_value);
        common::label_right_val(svg, static_cast<std::int64_t>(spec.width) - layout.margin_right + 8, ym,
                                layout.values[i]);
    }
    return slope::common::finalize(std::move(svg), frame, common::fitted_rows(layout));
}

}  // namespace tarn::funnel::rounded
