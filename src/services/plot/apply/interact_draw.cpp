/*
 * Puts the colour into a configuration global ahead of the fixed drawing script, quoted as a JSON
 * string so that quotes in it cannot end the literal.
 */
#include "services/plot/apply/interact_draw.h"

#include <utility>

#include "kit/json_string.h"
#include "services/plot/apply/inject.h"

namespace tarn::apply {

namespace {
#include "services/plot/apply/scripts/draw_tool_js.inc"
}  // namespace

std::string apply_draw_tool(std::string page, std::string_view color) {
    std::string script = "window.__tw_draw_cfg__={color:";
    kit::put_json_str(script, color);
    script += "};";
    script += DRAW_TOOL_JS;
    return apply_inject_js(std::move(page), script);
}

}  // namespace tarn::apply
