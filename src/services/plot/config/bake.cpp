/*
 * Turns the process-wide page settings into one style text and one script text and puts both into
 * a page. `bake_page` applies the background first, then the style block, then the script block.
 * The two builders read the settings at the time of the call and append a piece only for a setting
 * that is in force, except for the tick classifier, which closes every script.
 */
#include "services/plot/config/bake.h"

#include <optional>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/config/page_config.h"
#include "services/plot/html/baked_scripts.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/plot_box_kit.h"

namespace tarn::config {

namespace {

void append_px_rule(std::string& s, std::string_view before, std::int32_t v, std::string_view after) {
    s.append(before);
    kit::put_int(s, v);
    s.append(after);
}

}  // namespace

std::string baked_style() {
    std::string s;
    if (auto font = read_field(GLOBAL_FONT)) {
        // The font sits inside a quoted CSS string in a style element: quotes,
        // backslashes and `<` are written as CSS escapes so that no text can
        // leave the string or the element.
        s += "svg text,body{font-family:'";
        s += kit::css_safe(*font);
        s += "',system-ui,sans-serif!important}";
    }
    // Zero or less counts as unset and writes no rule; 14 gives `svg
    // text{font-size:14px!important}`.
    if (std::int32_t v = load(GLOBAL_FONT_SIZE); v > 0) append_px_rule(s, "svg text{font-size:", v, "px!important}");
    if (std::int32_t v = load(GLOBAL_TITLE_SIZE); v > 0) append_px_rule(s, ".tw-ttl{font-size:", v, "px!important}");
    if (std::int32_t v = load(GLOBAL_BORDER_RADIUS); v > 0)
        append_px_rule(s, ".chart-container,.c3w{border-radius:", v, "px!important;overflow:hidden}");
    // Only an opacity below 1 needs a rule, since 1 is what CSS applies by default.
    if (auto opacity = read_field(GLOBAL_OPACITY); opacity && *opacity < 1.0) {
        s += "svg rect[data-idx],svg circle[data-idx],svg path.tw-area{opacity:";
        kit::put_shortest(s, *opacity);
        s += "!important}";
    }
    if (load(GLOBAL_RESPONSIVE)) s += "svg{width:100%!important;height:auto!important}";
    if (std::int32_t v = load(GLOBAL_MARGIN); v > 0) append_px_rule(s, ".chart-container,.c3w{padding:", v, "px}");
    if (load(GLOBAL_ANIMATION)) {
        s += "@keyframes tw-in{from{opacity:0;transform:translateY(8px)}to{opacity:1;transform:none}}"
             "svg rect[data-idx],svg circle[data-idx],svg path.tw-area{animation:tw-in ";
        kit::put_int(s, load(GLOBAL_ANIMATION_DURATION));
        s += "ms ease-out both}";
    }
    return s;
}

std::string baked_script() {
    std::string j;
    if (load(GLOBAL_ANIMATION)) j += html::STAGGER_SCRIPT;
    // The semicolon ends the piece: were the next one to open with a parenthesis, JavaScript would
    // otherwise read it as a call on the value before it.
    if (load(GLOBAL_CROSSHAIR)) (j += html::CROSSHAIR_SCRIPT) += ';';
    if (load(GLOBAL_ZOOM)) (j += html::ZOOM_SCRIPT) += ';';
    if (load(GLOBAL_EXPORT_BTN)) (j += html::EXPORT_BUTTON_SCRIPT) += ';';

    html::ValueLabelSettings labels;
    labels.format = read_field(GLOBAL_TEXT_AUTO);
    labels.position = read_field(GLOBAL_TEXT_POSITION);
    // Angles have their own unset marker, because the `v > 0` test used for the sizes would drop a
    // negative angle.
    if (std::int32_t a = load(GLOBAL_TEXT_ANGLE); a != ANGLE_UNSET) labels.angle = a;
    if (std::int32_t v = load(GLOBAL_TEXT_FONT_SIZE); v > 0) labels.font_size = v;
    labels.color = read_field(GLOBAL_TEXT_FONT_COLOR);
    if (std::int32_t v = load(GLOBAL_UNIFORM_TEXT_MIN); v > 0) labels.uniform_min = v;
    labels.uniform_mode = read_field(GLOBAL_UNIFORM_TEXT_MODE);
    // The uniform-text settings alone do not ask for value labels.
    if (labels.format || labels.position || labels.angle || labels.font_size || labels.color) {
        j += html::value_label_config(labels);
        // The page's own labels are drawn at once: the scripts after them
        // measure the picture with them.
        (j += html::VALUE_LABEL_SCRIPT) += "();";
    }

    // The radius assignment is placed ahead of the rounding script, so it has already run when
    // that script starts.
    if (auto radius = read_field(GLOBAL_BAR_CORNER_RADIUS)) {
        j += html::corner_radius_assignment(*radius);
        (j += html::BAR_ROUNDING_SCRIPT) += ';';
    }

    (j += html::AXIS_TICK_CLASSIFIER_SCRIPT) += ';';
    return j;
}

std::string bake_page(std::string page) {
    if (auto bg = read_field(GLOBAL_BACKGROUND)) page = hover::apply_bg(std::move(page), *bg);

    const std::string style = baked_style();
    // An empty style text adds no element at all. The fragment carries its own `</head>`, whereas
    // the script fragment below is passed without a `</body>`.
    if (!style.empty()) page = hover::inject_before_head(std::move(page), "<style>" + style + "</style></head>");
    // The tick classifier reads the plot box by the kit's section.
    const hover::OncePiece kit[] = {hover::plot_box_kit()};
    // This step has no emptiness test because the script text always holds at least the tick
    // classifier.
    page = hover::inject_before_body_once(std::move(page), kit, "<script>" + baked_script() + "</script>", false);
    return page;
}

}  // namespace tarn::config
