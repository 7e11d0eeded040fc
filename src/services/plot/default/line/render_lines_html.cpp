#include "services/plot/default/line/render_lines_html.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/default/plain_svg.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::line {

namespace {

constexpr std::int64_t LEFT = 52;
constexpr std::int64_t TOP = 36;
// The size the x axis writes its names at (`plain_svg::tick_open`).
constexpr double X_NAME_PX = 9;

// Every n-th item so that at most `most` are drawn: stride ceil(n / most).
std::size_t stride_for(std::size_t n, std::size_t most) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(static_cast<double>(n) / most)));
}

}  // namespace

std::string render_lines_html(const LinesInput& in) {
    const std::size_t n = std::min(in.labels.size(), in.values.size());
    if (n < 2) return {};

    const common::LabeledValues data = common::apply_sort(in.labels.first(n), in.values.first(n), in.sort_order);
    const std::int64_t W = in.width;
    const std::int64_t H = in.height;
    const std::int64_t pw = W - 72;
    const std::int64_t ph = H - 84;
    const std::int64_t bottom = H - 48;
    const simd_ops::MinMax extent = simd_ops::find_minmax(data.values);
    // The axis starts at zero, or lower where values fall below it: a line
    // below zero stays inside the plot.
    const double ymin = extent.min < 0.0 && std::isfinite(extent.min) ? extent.min : 0.0;
    const double ymax = common::floored_top(extent.max, ymin, 1.0, static_cast<double>(ph));
    const double yspan = ymax - ymin;
    const double step = static_cast<double>(pw) / static_cast<double>(n - 1);
    auto x_at = [&](std::size_t i) { return std::int64_t{kit::sat_i32(static_cast<double>(i) * step)} + LEFT; };
    auto y_at = [&](std::size_t i) {
        return bottom - kit::sat_i32((data.values[i] - ymin) / yspan * static_cast<double>(ph));
    };

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(n * 80 + 24'000);
    hover::html_prefix(page, in.title, id);
    common::svg_open_rescalable(page, in.width, in.height, LEFT, TOP, kit::clamp_i32(pw), kit::clamp_i32(ph), kit::LAYOUT_LINES);

    plain_svg::title(page, in.title, W / 2);

    // The axis's foot at the bottom, ymax at the top; the bottom level has no
    // grid line.
    const kit::TickForm form = common::y_tick_form(ymin, ymax, 5);
    for (int k = 0; k <= 5; ++k) {
        const double t = k / 5.0;
        const std::int64_t y = std::int64_t{kit::sat_i32((1.0 - t) * static_cast<double>(ph))} + TOP;
        if (k >= 1) plain_svg::grid_line(page, LEFT, y, W - 20, y, in.gridlines);
        common::svg_tick_y(page, 48, kit::clamp_i32(y + 3), ymin + t * yspan, form);
    }
    common::svg_axis_lines(page, LEFT, TOP, kit::clamp_i32(pw), kit::clamp_i32(ph));
    plain_svg::y_axis_title(page, in.y_label, ph / 2 + TOP);
    plain_svg::x_axis_title(page, in.x_label, pw / 2 + LEFT, H - 4);

    // The values and the point list come from one pass; the points are kept
    // aside and copied in after the values.
    std::string points;
    points.reserve(n * 12);
    page += "<polyline data-idx=\"0\" data-pts=\"";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            page += ',';
            points += ' ';
        }
        kit::put_f2(page, data.values[i]);
        kit::put_int(points, x_at(i));
        points += ',';
        kit::put_int(points, y_at(i));
    }
    page += "\" fill=\"none\" stroke=\"";
    kit::put_hex_color(page, in.colour != 0 ? in.colour : 0x636efa);
    page += "\" stroke-width=\"2\" stroke-linecap=\"round\" points=\"";
    page += points;
    page += "\"/>";

    // Markers take the default palette by point index, whatever the line colour.
    if (in.show_points) {
        const std::size_t s = stride_for(n, 30);
        for (std::size_t i = 0; i < n; i += s) {
            page += "<circle data-idx=\"";
            kit::put_uint(page, i);
            page += "\" data-y=\"";
            kit::put_f2(page, data.values[i]);
            page += "\" data-lbl=\"";
            kit::escape_xml(page, data.labels[i]);
            page += "\" cx=\"";
            kit::put_int(page, x_at(i));
            page += "\" cy=\"";
            kit::put_int(page, y_at(i));
            page += "\" r=\"4\" fill=\"";
            kit::put_hex_color(page, chart_input::DEFAULT_PALETTE[i % chart_input::DEFAULT_PALETTE.size()]);
            page += "\" stroke=\"#fff\" stroke-width=\"1.5\"/>";
        }
    }

    const std::size_t u = stride_for(n, 12);
    std::vector<std::string> shown;
    std::vector<double> centres;
    for (std::size_t i = 0; i < n; i += u) {
        plain_svg::tick_open(page, x_at(i), H - 34, "middle", "tw-xt");
        kit::escape_xml(page, data.labels[i]);
        page += "</text>";
        shown.push_back(data.labels[i]);
        centres.push_back(static_cast<double>(x_at(i)));
    }
    page += "</svg>";
    // Names that may run into each other or past the picture's sides are
    // fitted once the page is laid out (the whole name kept in a tooltip).
    if (common::centred_names_crowd(shown, centres, X_NAME_PX, 0, static_cast<double>(W)))
        common::put_name_fit(page, ".tw-xt");

    hover::html_suffix(page, id, in.hover.empty() ? std::string("[]") : hover::slots_to_json(in.hover));
    return page;
}

}  // namespace tarn::line
