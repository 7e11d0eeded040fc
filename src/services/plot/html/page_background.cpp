#include <array>

#include "kit/css_colour.h"
#include "kit/text.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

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

// Drops the light text of an earlier dark background from the head of `doc`
// (the bytes before `head`); gives the new position of `head`.
std::size_t drop_light_text(std::string& doc, std::size_t head) {
    for (std::size_t at = std::string_view(doc).substr(0, head).find(LIGHT_TEXT_STYLE); at != std::string::npos;
         at = std::string_view(doc).substr(0, head).find(LIGHT_TEXT_STYLE, at)) {
        doc.erase(at, LIGHT_TEXT_STYLE.size());
        head -= LIGHT_TEXT_STYLE.size();
    }
    return head;
}

// The light text for a page whose background is now `colour`, before the
// first `</head>`: the text of an earlier dark background goes, a dark colour
// brings it back at the end of the head.
std::string set_light_text(std::string doc, std::string_view colour) {
    std::size_t head = doc.find("</head>");
    if (head == std::string::npos) return doc;
    head = drop_light_text(doc, head);
    if (kit::is_dark_colour(colour)) doc.insert(head, LIGHT_TEXT_STYLE);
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
        std::string block;
        if (kit::is_dark_colour(colour)) block += LIGHT_TEXT_STYLE;
        block += "<style>html,body{background:";
        block += colour;
        block += "!important}</style>";
        doc.insert(head, block);
    }
    return doc;
}

constexpr std::string_view HIDE_X_TEXT = "<style>.tw-ax-x,.tw-xt,.tw-xl{display:none}</style></head>";
constexpr std::string_view HIDE_Y_TEXT = "<style>.tw-ax-y,.tw-yt,.tw-yl{display:none}</style></head>";

}  // namespace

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
    // The light text of an earlier dark background is taken away from the
    // page text, which a recorded step cannot do.
    if (page.holds_marker(LIGHT_TEXT_STYLE)) return false;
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
    std::string block;
    if (kit::is_dark_colour(colour)) block += LIGHT_TEXT_STYLE;
    block += "<style>html,body{background:";
    block += colour;
    block += "!important}</style>";
    page.insert_before_head(block);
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
