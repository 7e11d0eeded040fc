#include "services/plot/apply/dev_panel.h"

#include <string_view>
#include <utility>

#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/dev_panel_js.inc"

}  // namespace

std::string apply_dev(std::string page) {
    std::string fragment = "<script>";
    fragment += DEV_PANEL_JS;
    fragment += "</script></body>";
    return hover::inject_before_body(std::move(page), fragment);
}

}  // namespace tarn::apply
