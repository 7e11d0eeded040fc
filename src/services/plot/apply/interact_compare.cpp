/*
 * Adds two fixed scripts: the one for marks goes through `put_with_kit` with its kit sections, the
 * one for charts side by side through `apply_inject_js` alone.
 */
#include "services/plot/apply/interact_compare.h"

#include <string_view>
#include <utility>

#include "services/plot/apply/inject.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"

namespace tarn::apply {

namespace {
#include "services/plot/apply/scripts/compare_ticker_js.inc"
#include "services/plot/apply/scripts/pick_js.inc"

}  // namespace

std::string apply_pick(std::string page) {
    // Built on the first call and reused, since it depends on no argument.
    static const std::string script = "<script>" + std::string(PICK_JS) + "</script>";
    return put_with_kit(std::move(page), kit_of_imports(PICK_JS_KIT), script);
}

std::string apply_compare_ticker(std::string page) { return apply_inject_js(std::move(page), COMPARE_TICKER_JS); }

}  // namespace tarn::apply
