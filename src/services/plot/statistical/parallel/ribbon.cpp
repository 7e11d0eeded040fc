/*
 * Draws each row of the spec as a chain of filled bands between neighbouring axes, then lays a
 * polyline and a pair of circles per point over them. Everything is appended to one SVG string
 * that `common` opens with axes and gradients and finally turns into the page, so the order of the
 * calls is the stacking order. The prepared geometry supplies axis positions and value heights to
 * bands, line and circles alike, which keeps them aligned.
 */
#include "services/plot/statistical/parallel/ribbon.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/parallel/common.h"

namespace tarn::parallel::ribbon {

namespace {

constexpr common::AxisStyle AXIS{"#94a3b8", "2", "#475569", "#475569", true};
constexpr common::BarLegend LEGEND{"width=\"12\" height=\"7\" rx=\"2\"", " fill-opacity=\"0.8\"", 7, "#475569"};

// "x y" written at `at`, which has room for two numbers and a space.
char* write_xy(char* at, double x, double y) {
    at = kit::write_f2(at, x);
    *at++ = ' ';
    return kit::write_f2(at, y);
}

}  // namespace

std::string render(const ParallelSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    std::string svg = common::open_reserved(spec, p, 400);
    for (std::size_t k = 0; k < p.n_axes; ++k) common::write_axis(svg, p, k, spec.axes[k], AXIS);
    static constexpr common::Stop STOPS[] = {{"0%", "0.18"}, {"40%", "0.45"}, {"60%", "0.45"}, {"100%", "0.18"}};
    // The bands below name their fill as this prefix plus the row number, so the two spellings of
    // `rbng` must change together.
    common::write_row_gradients(svg, spec, p, "rbng", STOPS);

    // Half the band height, the same for every band of the picture.
    const double h = std::min(12.0, std::max(2.0, p.plot_h / (6.0 * static_cast<double>(p.n_rows) + 2.0)));
    for (std::size_t r = 0; r < p.n_rows; ++r) {
        const std::vector<double>& v = spec.series[r];
        const std::string c = common::hex6(common::colour(spec, r));
        // Built once per row and spliced into each band and the polyline, so they all carry the
        // same row index and name. The circles go without it.
        std::string marks = " data-idx=\"";
        kit::put_uint(marks, r);
        marks += "\" data-series=\"";
        kit::put_uint(marks, r);
        marks += "\" data-lbl=\"";
        kit::escape_xml(marks, spec.series_names[r]);
        marks += '"';
        // Counting with `j + 1` keeps an empty row from wrapping below zero. A short row stops at
        // its last value, and a row of one value gets no band.
        for (std::size_t j = 0; j + 1 < p.n_axes && j + 1 < v.size(); ++j) {
            const double x0 = p.x(j);
            const double x1 = p.x(j + 1);
            const double y0 = p.y(j, v[j]);
            const double y1 = p.y(j + 1, v[j + 1]);
            // This is 0.3 of the axis gap: axes at 100 and 200 give 30, so the control points lie
            // at 130 and 170. Each keeps the height of its own end, which makes the curve meet
            // both axes horizontally.
            const double s = ((x0 + x1) * 0.5 - x0) * 0.6;
            svg += "<path";
            svg += marks;
            svg += " fill=\"url(#rbng";
            kit::put_uint(svg, r);
            svg += ")\" stroke=\"#";
            svg += c;
            svg += "\" stroke-width=\"0.5\" stroke-opacity=\"0.5\" d=\"M ";
            // The band's sixteen numbers are written in place and appended at once.
            char band[16 * kit::F2_BYTES + 32];
            // The upper edge runs left to right. Nothing here checks bounds: the fixed text takes
            // 26 of the 32 spare bytes, so a longer path needs a larger buffer.
            char* at = write_xy(band, x0, y0 - h);
            at = tarn::common::put(at, " C ");
            at = write_xy(at, x0 + s, y0 - h);
            *at++ = ' ';
            at = write_xy(at, x1 - s, y1 - h);
            *at++ = ' ';
            at = write_xy(at, x1, y1 - h);
            at = tarn::common::put(at, " L ");
            // The lower edge returns right to left with the same control points, so that the
            // outline closes around the band.
            at = write_xy(at, x1, y1 + h);
            at = tarn::common::put(at, " C ");
            at = write_xy(at, x1 - s, y1 + h);
            *at++ = ' ';
            at = write_xy(at, x0 + s, y0 + h);
            *at++ = ' ';
            at = write_xy(at, x0, y0 + h);
            at = tarn::common::put(at, " Z\"/>");
            svg.append(band, static_cast<std::size_t>(at - band));
        }
        const std::size_t n = v.size() < p.n_axes ? v.size() : p.n_axes;
        svg += "<polyline";
        svg += marks;
        svg += " fill=\"none\" stroke=\"#";
        svg += c;
        svg += "\" stroke-width=\"2\" stroke-opacity=\"0.9\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t k = 0; k < n; ++k) {
            if (k > 0) svg += ' ';
            common::put_point(svg, p.x(k), p.y(k, v[k]));
        }
        svg += "\"/>";
        for (std::size_t k = 0; k < n; ++k) {
            // Both circles share this start, so the centre is formatted once; `centre` views this
            // buffer.
            char centre_text[2 * kit::F2_BYTES + 24];
            char* at = tarn::common::put(centre_text, "<circle cx=\"");
            at = kit::write_f2(at, p.x(k));
            at = tarn::common::put(at, "\" cy=\"");
            at = kit::write_f2(at, p.y(k, v[k]));
            const std::string_view centre(centre_text, static_cast<std::size_t>(at - centre_text));
            svg += centre;
            svg += "\" r=\"4.5\" fill=\"#";
            svg += c;
            svg += "\" fill-opacity=\"0.95\"/>";
            svg += centre;
            svg += "\" r=\"2\" fill=\"#fff\" fill-opacity=\"0.6\"/>";
        }
    }
    common::write_bar_legend(svg, spec, p, LEGEND);
    return common::finalize(std::move(svg), spec, p.fit_names, p.fit_ranges);
}

}  // namespace tarn::parallel::ribbon
