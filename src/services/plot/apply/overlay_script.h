// The script form of the overlays that draw or restyle in the browser: one
// script element (a configuration assignment or declarations, then a fixed
// script) placed before the first `</body>` of the page and of every chart
// embedded in it. A page without `</body>` comes back unchanged.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "services/plot/html/page_edit.h"

namespace tarn::apply::overlay_script {

// "<script>" + head + body + tail + "</script></body>" before the first `</body>`.
inline std::string insert(std::string page, std::string_view head, std::string_view body, std::string_view tail = {}) {
    std::string fragment;
    fragment.reserve(head.size() + body.size() + tail.size() + 24);
    fragment += "<script>";
    fragment += head;
    fragment += body;
    fragment += tail;
    fragment += "</script></body>";
    return hover::inject_before_body(std::move(page), fragment);
}

}  // namespace tarn::apply::overlay_script
