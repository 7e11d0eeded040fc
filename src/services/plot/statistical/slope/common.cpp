#include "services/plot/statistical/slope/common.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"

namespace tarn::slope::common {

void open_svg(std::string& svg, const FrameInput& input) {
    svg += R"(<svg xmlns="http://www.w3.org/2000/svg" role="group" width=")";
    kit::put_int(svg, input.width);
    svg += R"(" height=")";
    kit::put_int(svg, input.height);
    svg += R"(" viewBox="0 0 )";
    kit::put_int(svg, input.width);
    svg += ' ';
    kit::put_int(svg, input.height);
    svg += R"("><rect class="tw-bg" width="100%" height="100%"/>)";
    if (input.title.empty()) return;
    svg += R"(<text x=")";
    kit::put_int(svg, input.width / 2);
    svg += R"(" y="26" text-anchor="middle" font-family="-apple-system,Arial,sans-serif" font-size="15" )"
           R"(font-weight="700" fill="#1a202c">)";
    kit::escape_xml(svg, input.title);
    svg += "</text>";
}

std::string finalize(std::string svg, const FrameInput& input) {
    svg += "</svg>";
    const std::string hover_json = input.hover ? hover::slots_to_json(*input.hover) : std::string("[]");
    return hover::build_chart_html(input.title, svg, hover_json);
}

}  // namespace tarn::slope::common
