#include "services/plot/html/page.h"

#include "services/plot/chart_input/request.h"

namespace tarn::html {

std::string page_text(records::ChartBuilder build, std::string_view text) {
    chart_input::Request request = chart_input::Request::read(text);
    return build(request).finish();
}

}  // namespace tarn::html
