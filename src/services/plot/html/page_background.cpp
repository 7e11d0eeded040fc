#include <array>
#include <cstdint>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/html/plot_box_kit.h"
#include "services/plot/html/scripts/kept_colours_js.inc"

namespace tarn::hover {

namespace {

struct NamedColour {
    std::string_view name;
    std::string_view colour;
};

constexpr std::array<NamedColour, 13> NAMED_BACKGROUNDS{{
    {"white", "#ffffff"},
    {"black", "#1a1a2e"},
    {"grey", "#6c757d"},
    {"gray", "#6c757d"},
    {"pink", "#e91e8c"},
    {"purple", "#9d4edd"},
    {"orange", "#f4a261"},
    {"yellow", "#ffd166"},
    {"green", "#2a9d8f"},
    {"blue", "#1d7ce7"},
    {"red", "#e63946"},
    {"none", "transparent"},
    {"transparent", "transparent"},
}};

// Named colours map to their page colour; any other text is written as given,
// minus the characters that could end the style element it is written into.
std::string background_colour(std::string_view text) {
    for (const auto& n : NAMED_BACKGROUNDS)
        if (n.name == text) return std::string(n.colour);
    return kit::css_safe(text);
}

// The light colours for text on a dark background and the library's own on a
// light one, each kept where it reads: the title, the subtitle and axis
// titles, the tick labels, the page's text, the other texts in the library's
// greys; in high-contrast mode the axis texts.
constexpr std::uint32_t LIGHT_TITLE = 0xf8fafc, LIGHT_LABEL = 0xe2e8f0, LIGHT_TICK = 0xcbd5e1;
constexpr std::uint32_t DARK_TITLE = 0x1a202c, DARK_LABEL = 0x6b7280, DARK_TICK = 0x6b7280;
constexpr std::uint32_t CONTRAST_LIGHT = 0xffffff, CONTRAST_DARK = 0x1f2937;
constexpr std::uint32_t DARK_OTHER = 0x374151;
// The accent of the furniture's own texts (a slider's range, a frame's name).
constexpr std::uint32_t LIGHT_ACCENT = 0xa5b4fc, DARK_ACCENT = 0x4f46e5;

// The other texts the text colours reach (see `text_ink_style`).
const std::string& other_text() {
    static const std::string rule =
        std::string(":where(svg:has(.tw-bg) text:not([data-idx],[data-tw-own-ink],[data-tw-ink])"
                    ":is(:not([class]),.tw-val,.tw-gl):is(") +
        std::string(FURNITURE_GREYS) + ")){fill:";
    return rule;
}

// Every rule of the text colours skips the texts that stand on a shape the
// builder drew under them and those inked for what they stand on (kept_colours.js
// marks both once the page is drawn).
constexpr std::string_view OFF_SHAPES = ":not([data-tw-own-ink],[data-tw-ink])";

// The script that marks them, sent in the same block as the rules, so that
// the block goes as one. A function: the light text block is built while the
// program starts.
const std::string& kept_colours_script() {
    static const std::string script = std::string("<script>") + std::string(KEPT_COLOURS_JS) + "</script>";
    return script;
}

// The block of the text colours for `colour`, led by the picture kit's ink,
// which the marking script measures contrast with, and its plot box section
// (what draws nothing), when the document does not hold them yet
// (`ink_held`, `box_held`: every built page holds the box). They stay when the block goes (a step
// that came later may ink with it), so a document holds it once however
// often its background changes.
// Written in order into one text with room for `after` bytes more, as the
// caller adds them (the kit's sections are several kilobytes: put in front
// of the block, they would move it each time).
std::string ink_block(bool ink_held, bool box_held, std::string_view colour, std::size_t after = 0) {
    const std::string style = text_ink_style(colour);
    std::string block;
    const std::string_view box = style.empty() || box_held ? std::string_view() : std::string_view(plot_box_kit().text);
    const std::string_view ink = style.empty() || ink_held ? std::string_view() : std::string_view(picture_ink().text);
    block.reserve(box.size() + ink.size() + style.size() + after);
    block += box;
    block += ink;
    block += style;
    return block;
}

constexpr std::string_view BACKGROUND_OPEN = "<style>html,body{background:";
constexpr std::string_view BACKGROUND_CLOSE = "!important}</style>";

// The text colours' block for `colour` followed by the page's background.
std::string background_block(bool ink_held, bool box_held, std::string_view colour) {
    std::string block =
        ink_block(ink_held, box_held, colour, BACKGROUND_OPEN.size() + colour.size() + BACKGROUND_CLOSE.size());
    block += BACKGROUND_OPEN;
    block += colour;
    block += BACKGROUND_CLOSE;
    return block;
}

// Drops the text colours of an earlier background from the head of `doc`
// (the bytes before `head`); gives the new position of `head`.
std::size_t drop_light_text(std::string& doc, std::size_t head) {
    for (std::size_t at = std::string_view(doc).substr(0, head).find(TEXT_INK_HEAD); at != std::string::npos;
         at = std::string_view(doc).substr(0, head).find(TEXT_INK_HEAD, at)) {
        const std::size_t close = std::string_view(doc).substr(0, head).find("</style>", at);
        if (close == std::string::npos) break;
        std::size_t n = close + 8 - at;
        if (std::string_view(doc).substr(at + n, head - at - n).starts_with(kept_colours_script()))
            n += kept_colours_script().size();
        doc.erase(at, n);
        head -= n;
    }
    return head;
}

// The text colours for a page whose background is now `colour`, before the
// first `</head>`: those of an earlier background go, the new ones come at
// the end of the head.
std::string set_light_text(std::string doc, std::string_view colour) {
    std::size_t head = doc.find("</head>");
    if (head == std::string::npos) return doc;
    head = drop_light_text(doc, head);
    doc.insert(head, ink_block(own_text_holds(doc, picture_ink().mark), own_text_holds(doc, plot_box_kit().mark), colour));
    return doc;
}

std::string set_background(std::string doc, std::string_view colour) {
    constexpr std::string_view RULE = ".tw-bg{fill:";
    std::size_t at = doc.find(RULE);
    if (at != std::string::npos) {
        std::size_t close = doc.find('}', at + RULE.size());
        std::size_t end = close == std::string::npos ? doc.size() : close + 1;
        std::string rule;
        rule.reserve(RULE.size() + colour.size() + 1);
        rule += RULE;
        rule += colour;
        rule += '}';
        doc.replace(at, end - at, rule);
    }
    std::size_t head = doc.find("</head>");
    if (head != std::string::npos) {
        head = drop_light_text(doc, head);
        doc.insert(head, background_block(own_text_holds(doc, picture_ink().mark),
                                          own_text_holds(doc, plot_box_kit().mark), colour));
    }
    return doc;
}

constexpr std::string_view HIDE_X_TEXT = "<style>.tw-ax-x,.tw-xt,.tw-xl{display:none}</style></head>";
constexpr std::string_view HIDE_Y_TEXT = "<style>.tw-ax-y,.tw-yt,.tw-yl{display:none}</style></head>";

}  // namespace

std::string text_ink_style(std::string_view colour) {
    const bool dark = kit::is_dark_colour(colour);
    auto ink = [colour](std::uint32_t light, std::uint32_t on_light) { return kit::text_ink(colour, light, on_light); };
    const std::uint32_t title = ink(LIGHT_TITLE, DARK_TITLE);
    const std::uint32_t label = ink(LIGHT_LABEL, DARK_LABEL);
    const std::uint32_t tick = ink(LIGHT_TICK, DARK_TICK);
    if (!dark && title == DARK_TITLE && label == DARK_LABEL && tick == DARK_TICK) return {};
    std::string out(TEXT_INK_HEAD);
    kit::put_hex_color(out, dark ? label : title);
    // The same inks for the page furniture a method adds in its own box (a
    // tab, a slider's label): it reads them, with its colour on white after.
    out += "}:root{--tw-ink:";
    kit::put_hex_color(out, title);
    out += ";--tw-ink-soft:";
    kit::put_hex_color(out, label);
    out += ";--tw-ink-accent:";
    kit::put_hex_color(out, ink(LIGHT_ACCENT, DARK_ACCENT));
    auto rule = [&out](std::string_view texts) {
        out += "}:where(svg:has(.tw-bg) ";
        out += texts;
        out += OFF_SHAPES;
        out += "){fill:";
    };
    rule(".tw-ttl");
    kit::put_hex_color(out, title);
    rule(":is(.tw-subtitle,.tw-xl,.tw-yl,.tw-leg-tx)");
    kit::put_hex_color(out, label);
    rule(":is(.tw-xt,.tw-yt)");
    kit::put_hex_color(out, tick);
    out += '}';
    out += other_text();
    kit::put_hex_color(out, ink(LIGHT_LABEL, DARK_OTHER));
    out += "}@media (prefers-contrast: more){:where(svg:has(.tw-bg)) :is(.tw-xt,.tw-yt,.tw-xl,.tw-yl)";
    out += OFF_SHAPES;
    out += "{fill:";
    kit::put_hex_color(out, ink(CONTRAST_LIGHT, CONTRAST_DARK));
    out += "!important}}</style>";
    out += kept_colours_script();
    return out;
}

std::string apply_bg(std::string page, std::optional<std::string_view> colour) {
    if (!colour || colour->empty()) return page;
    std::string c = background_colour(*colour);
    return apply_deep(std::move(page), [&c](std::string d) { return set_background(std::move(d), c); });
}

std::string apply_light_text(std::string page, std::string_view colour) {
    return apply_deep(std::move(page), [colour](std::string d) { return set_light_text(std::move(d), colour); });
}

std::string apply_opts(std::string page, std::optional<std::string_view> colour, bool show_x, bool show_y) {
    page = apply_bg(std::move(page), colour);
    if (!show_x) page = inject_before_head(std::move(page), HIDE_X_TEXT);
    if (!show_y) page = inject_before_head(std::move(page), HIDE_Y_TEXT);
    return page;
}

namespace {

// `set_background` on a page that records: the shell's rule rewritten where
// it stands, the block recorded before `</head>`. False (nothing done) when
// the rule is not where a rewrite can reach it.
bool record_background(html::Page& page, std::string_view colour) {
    constexpr std::string_view RULE = ".tw-bg{fill:";
    // The text colours of an earlier background are taken away from the page
    // text, which a recorded step cannot do.
    if (page.holds_marker(TEXT_INK_HEAD)) return false;
    bool fits = false;
    const std::size_t at = page.find_built(RULE, fits);
    if (!fits) return false;
    if (at != std::string::npos) {
        const std::size_t close = page.built().find('}', at + RULE.size());
        if (close == std::string::npos) return false;
        std::string rule;
        rule.reserve(RULE.size() + colour.size() + 1);
        rule += RULE;
        rule += colour;
        rule += '}';
        if (!page.replace_built(at, close + 1 - at, rule)) return false;
    }
    page.insert_before_head(
        background_block(page.holds_marker(picture_ink().mark), page.holds_marker(plot_box_kit().mark), colour));
    return true;
}

}  // namespace

html::Page apply_bg(html::Page page, std::optional<std::string_view> colour) {
    if (!colour || colour->empty()) return page;
    const std::string c = background_colour(*colour);
    if (page.records() && record_background(page, c)) return page;
    page.edit([&c](std::string doc) {
        return apply_deep(std::move(doc), [&c](std::string d) { return set_background(std::move(d), c); });
    });
    return page;
}

html::Page apply_opts(html::Page page, std::optional<std::string_view> colour, bool show_x, bool show_y) {
    page = apply_bg(std::move(page), colour);
    if (!show_x) page = inject_before_head(std::move(page), HIDE_X_TEXT);
    if (!show_y) page = inject_before_head(std::move(page), HIDE_Y_TEXT);
    return page;
}

}  // namespace tarn::hover
