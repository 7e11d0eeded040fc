/*
 * Each function adds one fixed script to a finished page by one of two routes. The PNG button and
 * the lasso go to hover::inject_script as bare script text, while the slider and the range buttons
 * are put in a script element here and go to put_with_kit with the kit sections derived from their
 * imports.
 */
#include "services/plot/apply/quick_tools.h"

#include <string_view>
#include <utility>

#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/lasso_js.inc"
#include "services/plot/apply/scripts/png_button_js.inc"
#include "services/plot/apply/scripts/range_buttons_js.inc"
#include "services/plot/apply/scripts/range_slider_js.inc"

}  // namespace

std::string apply_png_button(std::string page) { return hover::inject_script(std::move(page), {}, PNG_BUTTON_JS); }
std::string apply_lasso(std::string page) { return hover::inject_script(std::move(page), {}, LASSO_JS); }
std::string apply_range_slider(std::string page) {
    // Built on the first call and reused, since nothing in it depends on the page.
    static const std::string script = "<script>" + std::string(RANGE_SLIDER_JS) + "</script>";
    return put_with_kit(std::move(page), kit_of_imports(RANGE_SLIDER_JS_KIT), script);
}
std::string apply_range_buttons(std::string page) {
    static const std::string script = "<script>" + std::string(RANGE_BUTTONS_JS) + "</script>";
    return put_with_kit(std::move(page), kit_of_imports(RANGE_BUTTONS_JS_KIT), script);
}

}  // namespace tarn::apply
