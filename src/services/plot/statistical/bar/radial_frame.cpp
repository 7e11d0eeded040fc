/*
 * Starts and finishes the SVG text of a chart that is drawn in between: the caller appends its
 * marks to the string open returns, then passes that same string to close, which ends the picture
 * and has the page built around it. That string is the only state the two share.
 */
#include "services/plot/statistical/bar/radial_frame.h"

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::bar::radial_frame {

std::string open(const BarSpec& spec, std::size_t reserve, std::int32_t title_y) {
    std::string svg;
    svg.reserve(reserve);
    common::svg_open_rescalable(svg, spec.width, spec.height, 0, 0, spec.width, spec.height, kit::LAYOUT_PLOT);
    svg += "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
    common::svg_title(svg, spec.title, spec.width / 2, title_y);
    return svg;
}

// Appends to the caller's string, so a second call on it would add another closing tag.
std::string close(const BarSpec& spec, std::string& svg, std::string_view hover_json, std::string_view fitted_names,
                  std::string_view clear) {
    svg += "</svg>";
    if (!fitted_names.empty()) common::put_name_fit(svg, fitted_names, clear);
    return hover::build_chart_html(spec.title, svg, hover_json);
}

void put_point(std::string& svg, double x, double y) {
    kit::put_f2(svg, x);
    svg += ',';
    kit::put_f2(svg, y);
}

}  // namespace tarn::bar::radial_frame
