/*
 * Draws each row of a parallel coordinates chart as separate curve segments between neighbouring
 * axes. The shared frame is prepared first and supplies the axis positions and value scales; axes
 * and gradients are written before the rows that lie over them or refer to them. Each row then
 * adds its curves and its dots on top, and the legend and page wrapping come last.
 */
#include "services/plot/statistical/parallel/arc.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/parallel/common.h"

namespace tarn::parallel::arc {

namespace {

constexpr common::AxisStyle AXIS{"#6b7280", "1", "#475569", "", false};
constexpr common::BarLegend LEGEND{"width=\"12\" height=\"3\" rx=\"1\"", "", 9, "#475569"};

}  // namespace

std::string render(const ParallelSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    std::string svg = common::open_reserved(spec, p, 300);
    for (std::size_t j = 0; j < p.n_axes; ++j) common::write_axis(svg, p, j, spec.axes[j], AXIS);
    // Opacity is 0.2 at both ends and 0.7 in the middle. The id prefix "arcg" plus the row number
    // must match the url each path strokes with.
    static constexpr common::Stop STOPS[] = {{"0%", "0.2"}, {"50%", "0.7"}, {"100%", "0.2"}};
    common::write_row_gradients(svg, spec, p, "arcg", STOPS);

    for (std::size_t i = 0; i < p.n_rows; ++i) {
        const std::vector<double>& values = spec.series[i];
        const std::string c = common::hex6(common::colour(spec, i));
        // Built once per row and reused for each of its segments, so the name is escaped only
        // once. It ends inside the open d attribute, and all segments of a row share its index.
        std::string open_tag = "<path data-idx=\"";
        kit::put_uint(open_tag, i);
        open_tag += "\" data-series=\"";
        kit::put_uint(open_tag, i);
        open_tag += "\" data-lbl=\"";
        kit::escape_xml(open_tag, spec.series_names[i]);
        open_tag += "\" fill=\"none\" stroke=\"url(#arcg";
        kit::put_uint(open_tag, i);
        open_tag += ")\" stroke-width=\"2.5\" stroke-opacity=\"0.85\" d=\"M ";
        // Adding 1 on the left avoids an unsigned wrap when a row is empty. A row with 3 values on
        // 4 axes gets 2 curves and 3 dots.
        for (std::size_t j = 0; j + 1 < p.n_axes && j + 1 < values.size(); ++j) {
            const double x0 = p.x(j);
            const double y0 = p.y(j, values[j]);
            const double x1 = p.x(j + 1);
            const double y1 = p.y(j + 1, values[j + 1]);
            const double mid = (x0 + x1) * 0.5;
            // The control points sit a quarter of the way in from each end, at the height of that
            // end, which makes the tangents horizontal. For x0 = 100 and x1 = 200, q is 25 and
            // they lie at 125 and 175.
            const double q = (mid - x0) * 0.5;
            svg += open_tag;
            const double coords[8] = {x0, y0, x0 + q, y0, x1 - q, y1, x1, y1};
            // The arc's eight numbers are written in place and appended at once.
            char arc[8 * kit::F2_BYTES + 16];
            char* at = arc;
            for (int n = 0; n < 8; ++n) {
                // The first pair follows the M of the opening tag, and the other three pairs
                // belong to the C command.
                if (n == 2) at = tarn::common::put(at, " C");
                if (n > 0) *at++ = ' ';
                at = kit::write_f2(at, coords[n]);
            }
            at = tarn::common::put(at, "\"/>");
            svg.append(arc, static_cast<std::size_t>(at - arc));
        }
        const std::size_t n = values.size() < p.n_axes ? values.size() : p.n_axes;
        for (std::size_t j = 0; j < n; ++j) {
            char dot[2 * kit::F2_BYTES + 32];
            char* at = tarn::common::put(dot, "<circle cx=\"");
            at = kit::write_f2(at, p.x(j));
            at = tarn::common::put(at, "\" cy=\"");
            at = kit::write_f2(at, p.y(j, values[j]));
            at = tarn::common::put(at, "\" r=\"4\" fill=\"#");
            svg.append(dot, static_cast<std::size_t>(at - dot));
            svg += c;
            svg += "\" fill-opacity=\"0.9\"/>";
        }
    }
    common::write_bar_legend(svg, spec, p, LEGEND);
    return common::finalize(std::move(svg), spec, p.fit_names);
}

}  // namespace tarn::parallel::arc
