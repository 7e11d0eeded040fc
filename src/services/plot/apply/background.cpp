#include "services/plot/apply/background.h"

#include <cstdint>
#include <string>
#include <utility>

#include "kit/css_colour.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/apply/scripts/void_stars_js.inc"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/card_ink.h"

namespace tarn::apply {

namespace {

// The void's text colour, and the one it takes on a light colour.
constexpr std::uint32_t VOID_TEXT = 0x94a3b8, VOID_TEXT_ON_LIGHT = 0x4b5563;

constexpr std::string_view TRANSPARENT_RULES =
    "html,body,.chart-container,.c3w,.tw-wrap,svg,canvas{background:transparent!important}"
    ".tw-bg{fill:transparent!important}body>:first-child{box-shadow:none!important}";

std::string style_block(std::string_view rules_template, std::string_view value) {
    std::string out = "<style>";
    const std::string safe = kit::style_text(value);
    std::size_t pos = 0;
    for (std::size_t at = rules_template.find("{}"); at != std::string_view::npos;
         at = rules_template.find("{}", pos)) {
        out.append(rules_template.substr(pos, at - pos));
        out += safe;
        pos = at + 2;
    }
    out.append(rules_template.substr(pos));
    out += "</style></head>";
    return out;
}

}  // namespace

std::string apply_set_bg(std::string page, std::optional<std::string_view> color) {
    return hover::apply_bg(std::move(page), color);
}

std::string apply_no_background(std::string page) {
    page = hover::inject_style(std::move(page), TRANSPARENT_RULES);
    std::string script = "<script>(function(){var R=";
    kit::put_json_str(script, TRANSPARENT_RULES);
    script +=
        ";function clear(doc){if(!doc)return;try{var st=doc.createElement('style');st.textContent=R;"
        "(doc.head||doc.documentElement).appendChild(st);}catch(e){}"
        "var frames=doc.getElementsByTagName('iframe');for(var i=0;i<frames.length;i++){(function(f){"
        "try{clear(f.contentDocument);}catch(e){}"
        "try{f.addEventListener('load',function(){try{clear(f.contentDocument);}catch(e){}});}catch(e){}"
        "})(frames[i]);}}clear(document);})();</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

std::string apply_void_bg(std::string page, std::optional<std::string_view> color) {
    const std::string_view c = color.value_or("#07090f");
    // The text rule weighs nothing and is not important: it outweighs the
    // fill attributes the renderers draw with, while any colour a step or the
    // caller writes for a text (a title colour, injected CSS) wins. Its colour
    // reads on the void's colour. It reaches the texts written in the
    // library's dark greys or in no colour of their own; a text standing on
    // a shape of its picture (a label on a mark, a line on a card the
    // picture keeps) keeps its own, as under every background's text
    // colours, and so do a text written in a colour of its own (light, a
    // series', a rise's or a fall's: the ink script shades it in its hue
    // where it does not read), one the page hides and one that paints its
    // own halo behind its glyphs.
    // The picture's background rectangles take the colour here as well as
    // from the stars' script: a page script that reads what its texts stand
    // on (an overlay inking its labels) runs before that one and reads the
    // void.
    std::string rules = "body,html{background:{}!important}.tw-bg{fill:{}!important}";
    rules += hover::WRAPPER_SELECTORS;
    rules +=
        ",.c3w{background:{}!important;border-radius:8px}"
        ":where(svg text:not([data-idx],[data-tw-own-ink],[data-tw-ink],[paint-order]):is(:not([fill]),";
    rules += hover::FURNITURE_GREYS;
    rules += ")){fill:";
    kit::put_hex_color(rules, kit::text_ink(c, VOID_TEXT, VOID_TEXT_ON_LIGHT));
    rules +=
        "}svg line[stroke='#e2e8f0'],svg line[stroke='#cbd5e1'],"
        "svg line[stroke='#f1f5f9']{stroke:#1e293b!important}";
    page = hover::inject_before_head(std::move(page), style_block(rules, c));
    // The page's own text and, in high-contrast mode, the axis texts follow
    // the dark page as on any dark background.
    page = hover::apply_light_text(std::move(page), c);
    std::string script = "<script>(function(){var C=";
    kit::put_json_str(script, c);
    script += ';';
    script += VOID_STARS_JS;
    script += "})();</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

std::string apply_set_frame(std::string page, std::optional<std::string_view> color) {
    std::string_view c = color.value_or("");
    if (c.empty() || c == "none") c = "transparent";
    return hover::inject_before_head(
        std::move(page),
        style_block("svg{background:{}!important}.c3w canvas{background:{}!important}.c3w{background:{}!important}",
                    c));
}

std::string apply_set_opacity(std::string page, double value) {
    if (value < 0) value = 0;
    if (value > 1) value = 1;
    return hover::inject_before_head(
        std::move(page), style_block("svg rect[data-idx],svg circle[data-idx],svg path.tw-area{opacity:{}!important}",
                                     kit::num(value)));
}

}  // namespace tarn::apply
