#include "services/plot/statistical/slope/common.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::slope::common {

void open_svg(std::string& svg, const FrameInput& input) {
    tarn::common::svg_open(svg, input.width, input.height);
    tarn::common::svg_heading(svg, input.title, input.width / 2, 26);
}

std::string finalize(std::string svg, const FrameInput& input) {
    svg += "</svg>";
    const std::string hover_json = input.hover ? hover::slots_to_json(*input.hover) : std::string("[]");
    return hover::build_chart_html(input.title, svg, hover_json);
}

}  // namespace tarn::slope::common
