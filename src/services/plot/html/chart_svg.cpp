/*
 * Cuts the picture out of a chart page and decides whether that text alone shows what a reader
 * sees. Everything is done by text search, without an HTML parser. `export_settles` joins three
 * independent tests, and scripts are judged by a list of known quiet ones, so an unknown script
 * counts as drawing. For the cut picture, `chart_to_svg` carries in all head styles, while
 * `png_svg` carries in just the background fill.
 */
#include "services/plot/html/chart_svg.h"

#include "services/plot/html/baked_scripts.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace tarn::html {

namespace {

// The text inside every `<style ...>...</style>` of the head, concatenated.
std::string head_styles(std::string_view page) {
    // A page without "</head>" yields no styles. An unclosed block ends the scan but keeps what
    // was gathered before it.
    std::string out;
    std::size_t head_end = page.find("</head>");
    if (head_end == std::string_view::npos) return out;
    std::string_view head = page.substr(0, head_end);
    std::size_t pos = 0;
    for (;;) {
        std::size_t open = head.find("<style", pos);
        if (open == std::string_view::npos) break;
        std::size_t body = head.find('>', open);
        if (body == std::string_view::npos) break;
        std::size_t close = head.find("</style>", body + 1);
        if (close == std::string_view::npos) break;
        out.append(head.substr(body + 1, close - body - 1));
        pos = close + 8;
    }
    return out;
}

constexpr std::string_view SCRIPT_OPEN = "<script>";
constexpr std::string_view SCRIPT_CLOSE = "</script>";

// The script the `Chart` constructor bakes in (config/bake.cpp), when it
// holds nothing but the pieces that leave the picture as written.
bool quiet_baked_script(std::string_view body) {
    // Each piece is tried once, in this order, so the list must follow the order in which they are
    // baked in. A piece may be absent, but one that is repeated, out of place or unknown stays at
    // the front of `body` and fails the closing tag check at the end.
    const std::string_view pieces[] = {STAGGER_SCRIPT, CROSSHAIR_SCRIPT, ZOOM_SCRIPT, EXPORT_BUTTON_SCRIPT,
                                       AXIS_TICK_CLASSIFIER_SCRIPT};
    for (const std::string_view piece : pieces) {
        if (!body.starts_with(piece)) continue;
        body.remove_prefix(piece.size());
        // Every piece but the stagger script is followed by ";".
        if (piece.data() == STAGGER_SCRIPT.data()) continue;
        if (!body.starts_with(';')) return false;
        body.remove_prefix(1);
    }
    return body.starts_with(SCRIPT_CLOSE);
}

// `from_open` runs from the tag to the end of the page, hence the prefix tests. The first four
// kinds are recognised by their opening alone; a baked script has to match in full up to its
// closing tag.
bool quiet_script(std::string_view from_open) {
    if (from_open.starts_with(hover::PAGE_SCRIPT_OPEN) || from_open.starts_with(FILTER_PILLS_SCRIPT_OPEN)) {
        return true;
    }
    if (from_open.starts_with(SCRIPT_OPEN) && from_open.substr(SCRIPT_OPEN.size()).starts_with(PICTURE_KIT_MARK))
        return true;
    if (from_open.starts_with(SCRIPT_OPEN) && from_open.substr(SCRIPT_OPEN.size()).starts_with(KEPT_COLOURS_MARK))
        return true;
    return from_open.starts_with(SCRIPT_OPEN) && quiet_baked_script(from_open.substr(SCRIPT_OPEN.size()));
}

}  // namespace

bool picture_drawn_by_page(std::string_view page) {
    if (page.find(hover::LIGHT_TEXT_STYLE) != std::string_view::npos) return true;
    for (std::size_t at = page.find("<script"); at != std::string_view::npos; at = page.find("<script", at + 1)) {
        if (!quiet_script(page.substr(at))) return true;
    }
    return false;
}

// Order decides here: a style block in front of the responsive one does not count, and a page
// without the responsive style is never reported as styled. With no "</head>" the whole page is
// searched as the head.
bool picture_styled_by_page(std::string_view page) {
    const std::string_view head = page.substr(0, page.find("</head>"));
    const std::size_t at = head.find(hover::RESPONSIVE_STYLE);
    return at != std::string_view::npos &&
           head.find("<style", at + hover::RESPONSIVE_STYLE.size()) != std::string_view::npos;
}

bool pictures_in_frames(std::string_view page) { return hover::find_srcdoc(page, 0) != std::string_view::npos; }

bool export_settles(std::string_view page) {
    return picture_drawn_by_page(page) || picture_styled_by_page(page) || pictures_in_frames(page);
}

// Searching backwards for the end keeps nested or multiple pictures whole, along with any markup
// between them. `out` is written only for `Found`, so callers must check the result first.
SvgSpan find_svg_span(std::string_view page, std::string_view& out) {
    std::size_t start = page.find("<svg");
    if (start == std::string_view::npos) return SvgSpan::NoSvg;
    std::size_t end = page.rfind("</svg>");
    if (end == std::string_view::npos || end < start) return SvgSpan::Malformed;
    out = page.substr(start, end + 6 - start);
    return SvgSpan::Found;
}

std::optional<std::string> chart_to_svg(std::string_view page) {
    std::string_view svg;
    if (find_svg_span(page, svg) != SvgSpan::Found) return std::nullopt;
    std::string styles = head_styles(page);
    std::string out(svg);
    if (!styles.empty()) {
        // The first ">" is taken as the end of the opening `svg` tag, so the styles become its
        // first child.
        std::size_t tag_end = out.find('>');
        if (tag_end != std::string::npos) out.insert(tag_end + 1, "<style>" + styles + "</style>");
    }
    return out;
}

// `svg` must be a view into `page`, as `find_svg_span` returns it, because its offset comes from
// subtracting the two data pointers. A copy of the picture would make that subtraction
// meaningless.
std::string png_svg(std::string_view page, std::string_view svg) {
    std::string out(svg);
    const std::string_view before = page.substr(0, static_cast<std::size_t>(svg.data() - page.data()));
    constexpr std::string_view rule = ".tw-bg{fill:";
    const std::size_t at = before.rfind(rule);
    if (at == std::string_view::npos) return out;
    const std::size_t from = at + rule.size();
    // The value stops at the first of these characters: ".tw-bg{fill:#fff!important}" gives
    // "#fff", and the picture receives ".tw-bg{fill:#fff}". An empty or unterminated value leaves
    // the picture unchanged.
    const std::size_t to = before.find_first_of(";}<!", from);
    if (to == std::string_view::npos || to == from) return out;
    const std::size_t tag_end = out.find('>');
    if (tag_end == std::string::npos) return out;
    std::string style = "<style>.tw-bg{fill:";
    style.append(before.substr(from, to - from));
    style += "}</style>";
    out.insert(tag_end + 1, style);
    return out;
}

}  // namespace tarn::html
