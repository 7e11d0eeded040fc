/*
 * Chooses the function that writes a request's page. render_line_html asks goes_to_canvas first,
 * and a request that stays off the canvas is looked up in VARIANT_ROUTES by its variant code. The
 * renderers share one signature and no state.
 */
#include "services/plot/statistical/line/render_line_html.h"

#include <array>
#include <numeric>
#include <vector>

#include "services/plot/canvas_points/canvas_points_page.h"
#include "services/plot/statistical/line/band.h"
#include "services/plot/statistical/line/basic.h"
#include "services/plot/statistical/line/connected_scatter.h"
#include "services/plot/statistical/line/dashed.h"
#include "services/plot/statistical/line/filled.h"
#include "services/plot/statistical/line/gapped.h"
#include "services/plot/statistical/line/multi.h"
#include "services/plot/statistical/line/sparkline.h"
#include "services/plot/statistical/line/spline.h"
#include "services/plot/statistical/line/stepped.h"

namespace tarn::line {
namespace {

using Renderer = std::string (*)(const LineSpec&);

// Row v draws variant v.
struct VariantRoute {
    // The lookup goes by row position and does not read this field, so a new variant's row has to
    // stand at its code's index. A row left out would hold a null function pointer.
    LineVariant::Code variant;
    Renderer render;
};

// clang-format off
constexpr std::array<VariantRoute, LineVariant::COUNT> VARIANT_ROUTES{{
    {LineVariant::Basic,            &basic::render},
    {LineVariant::Multi,            &multi::render},
    {LineVariant::Stepped,          &stepped::render},
    {LineVariant::Spline,           &spline::render},
    {LineVariant::Filled,           &filled::render},
    {LineVariant::Sparkline,        &sparkline::render},
    {LineVariant::Dashed,           &dashed::render},
    {LineVariant::ConnectedScatter, &connected_scatter::render},
    {LineVariant::Gapped,           &gapped::render},
    {LineVariant::Band,             &band::render},
}};
// clang-format on

std::string render_canvas(const LineSpec& spec) {
    canvas_points::CanvasPointsOpts o;
    o.title = spec.title;
    o.x_label = spec.x_label;
    o.y_label = spec.y_label;
    o.width = spec.width;
    o.height = spec.height;
    o.mode = 1;
    // The request's colour, else the palette's first, else the default. The inline single line
    // skips the palette step, see line_colour.
    o.color = spec.color_hex != 0 ? spec.color_hex : !spec.palette.empty() ? spec.palette.front() : 0x636efa;
    o.gridlines = spec.gridlines;
    o.carries_values = true;
    // The points stand at x = 0, 1, 2 and so on; the request's labels are not passed on.
    std::vector<double> xs(spec.values.size());
    std::iota(xs.begin(), xs.end(), 0.0);
    return canvas_points::render_canvas_points_html_id(o, xs, spec.values).page;
}

}  // namespace

bool goes_to_canvas(const LineSpec& spec) {
    // Exactly 3000 values still draw inline, 3001 may go to the canvas. One series is enough to
    // stay inline, even for the spline, which ignores series.
    if (!spec.series.empty() || spec.values.size() <= SVG_MOST_VALUES) return false;
    switch (spec.variant) {
    case LineVariant::Spline:
    case LineVariant::Dashed:
    case LineVariant::Gapped: return true;
    case LineVariant::ConnectedScatter: return !spec.show_points;
    default: return false;
    }
}

std::string render_line_html(const LineSpec& spec) {
    if (goes_to_canvas(spec)) return render_canvas(spec);
    // A code outside the table draws as the basic variant instead of reading past the last row.
    const std::size_t row = spec.variant < LineVariant::COUNT ? spec.variant : LineVariant::Basic;
    return VARIANT_ROUTES[row].render(spec);
}

}  // namespace tarn::line
