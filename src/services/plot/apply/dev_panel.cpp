/*
 * Wraps the panel script in a script element and passes it to put_with_kit together with the kit
 * sections named beside the script, since the panel relies on them.
 */
#include "services/plot/apply/dev_panel.h"

#include <string_view>
#include <utility>

#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/dev_panel_js.inc"

}  // namespace

std::string apply_dev(std::string page) {
    std::string fragment = "<script>";
    fragment += DEV_PANEL_JS;
    fragment += "</script>";
    return put_with_kit(std::move(page), kit_of_imports(DEV_PANEL_JS_KIT), fragment);
}

}  // namespace tarn::apply
