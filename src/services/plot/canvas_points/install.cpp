// Everything the fast canvas pages add to the registries: the builders of the
// plain line chart and the firehose stream, and the native renderers of the
// fast routes for lines, areas, scatter, bubbles and bars. The routes hand
// back the page only; the renderers also answer its id.
#include "services/plot/canvas_points/canvas_points_page.h"
#include "services/plot/default/bar/render_bar_native.h"
#include "services/plot/default/firehose/build.h"
#include "services/plot/default/line/build.h"
#include "services/plot/default/scatter/render_scatter_canvas.h"
#include "services/records/installer.h"

namespace tarn::canvas_points {

namespace {

std::string line_family(std::string_view title, records::Run x, records::Run y, const records::NativeChartOpts& o) {
    return render_line_family_native_id(title, x, y, o).page;
}

std::string scatter_family(std::string_view title, records::Run x, records::Run y, const records::NativeChartOpts& o) {
    return scatter::render_scatter_family_native_id(title, x, y, o).page;
}

std::string bar_family(std::string_view title, records::Texts labels, records::Run values,
                       const records::NativeChartOpts& o) {
    return bar::render_bar_family_native(title, labels, values, o).page;
}

}  // namespace

void install(records::Installer& in) {
    in.function("build_line_chart", &line::build_line_chart);
    in.function("build_firehose_chart", &firehose::build_firehose_chart);
    for (std::string_view name : {"build_line", "build_line_chart", "build_area_chart"}) in.route(name, &line_family);
    for (std::string_view name : {"build_scatter_chart", "build_bubble"}) in.route(name, &scatter_family);
    in.route("build_bar", &bar_family);
}

}  // namespace tarn::canvas_points
