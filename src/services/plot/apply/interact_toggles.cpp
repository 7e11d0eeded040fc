/*
 * Switches reader interactions on or off by adding style rules, a script or both to a finished
 * page. Style blocks go in through `inject_before_head` and scripts through `apply_inject_js`.
 * Nothing here looks for an earlier copy, so calling a function twice passes its fragment on
 * twice.
 */
#include "services/plot/apply/interact_toggles.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/apply/inject.h"
#include "services/plot/html/baked_scripts.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_script_helpers.h"

namespace tarn::apply {

namespace {
#include "services/plot/apply/scripts/focus_mode_js.inc"
#include "services/plot/apply/scripts/group_hover_js.inc"
#include "services/plot/apply/scripts/hover_family_js.inc"
#include "services/plot/apply/scripts/no_hover_canvas_js.inc"
#include "services/plot/apply/scripts/no_select_js.inc"

// `!important` is needed to win over inline styles that scripts set on the tooltip. Beyond
// `HOVER_OFF_STYLE`, this also hides every `div` whose id starts with `twtip`.
constexpr std::string_view NO_HOVER_STYLE =
    "<style>#tw-tip{display:none!important}div[id^=\"twtip\"]{display:none!important}"
    "[data-idx]{pointer-events:none!important}[data-idx]:hover{filter:none!important}</style></head>";
constexpr std::string_view HOVER_OFF_STYLE =
    "<style>#tw-tip{display:none!important}[data-idx]{pointer-events:none!important}"
    "[data-idx]:hover{filter:none!important}</style></head>";
// The `body *` part reaches elements that set `user-select` themselves, which a rule on `body`
// alone would not override.
constexpr std::string_view NO_SELECT_STYLE =
    "<style>body,body *{user-select:none!important;-webkit-user-select:none!important}</style></head>";

}  // namespace

std::string apply_crosshair(std::string page) { return apply_inject_js(std::move(page), html::CROSSHAIR_SCRIPT); }

std::string apply_zoom(std::string page) { return apply_inject_js(std::move(page), html::ZOOM_SCRIPT); }

std::string apply_export_button(std::string page) {
    // A 3D page gets the button through its own configuration, so the script for other charts is
    // not added there.
    if (page.find("class=\"c3w\"") != std::string::npos) return apply_3d_cfg(std::move(page), "{\"exportBtn\":true}");
    return apply_inject_js(std::move(page), html::EXPORT_BUTTON_SCRIPT);
}

// The style rules act on the tooltip elements and on marks carrying `data-idx`; the script is
// added as well, because what is painted on a canvas has no elements a rule could select.
std::string apply_no_hover(std::string page) {
    page = hover::inject_before_head(std::move(page), NO_HOVER_STYLE);
    return apply_inject_js(std::move(page), NO_HOVER_CANVAS_JS);
}

std::string apply_hover(std::string page, bool on) {
    // Turning hover on adds nothing and does not remove rules added by an earlier call with `on`
    // false.
    if (on) return page;
    return hover::inject_before_head(std::move(page), HOVER_OFF_STYLE);
}

std::string apply_no_select(std::string page) {
    page = hover::inject_before_head(std::move(page), NO_SELECT_STYLE);
    return apply_inject_js(std::move(page), NO_SELECT_JS);
}

std::string apply_hover_family(std::string page) { return apply_inject_js(std::move(page), HOVER_FAMILY_JS); }

std::string apply_group_hover_opacity(std::string page, double dim) {
    // NaN counts as 0, which the script reads as its own default.
    const double d = std::isnan(dim) ? 0.0 : dim < 0.0 ? 0.0 : dim > 1.0 ? 1.0 : dim;
    std::string script = "window.__tw_group_dim__=";
    kit::put_fixed(script, d, 2);
    script += ';';
    script += GROUP_HOVER_JS;
    return apply_inject_js(std::move(page), script);
}

std::string apply_focus_mode(std::string page) { return apply_inject_js(std::move(page), FOCUS_MODE_JS); }

}  // namespace tarn::apply
