#include "services/plot/apply/overlay_kit.h"

#include <cmath>
#include <utility>
#include <vector>

#include "kit/page_values.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/html/plot_box_kit.h"

namespace tarn::apply::overlay {

namespace {

#include "services/plot/apply/scripts/overlay_kit_js.inc"

constexpr std::string_view KIT_MARK = "/*tw-overlay-kit*/";
constexpr std::string_view NAMES_MARK = "/*tw-overlay-names*/{";

bool word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// Whether `name` stands in `steps` as a name of its own (not a property
// after a dot, not part of a longer name).
bool names(std::string_view steps, std::string_view name) {
    for (std::size_t at = steps.find(name); at != std::string_view::npos; at = steps.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if (at > 0 && (word_char(steps[at - 1]) || steps[at - 1] == '.')) continue;
        if (end < steps.size() && word_char(steps[end])) continue;
        return true;
    }
    return false;
}

// Whether the steps declare a function `name` of their own: theirs is the
// one they call, as it was when the helpers stood inside each script.
bool declares(std::string_view steps, std::string_view name) {
    const std::string declaration = "function " + std::string(name) + "(";
    const std::string spaced = "function " + std::string(name) + " (";
    return steps.find(declaration) != std::string_view::npos || steps.find(spaced) != std::string_view::npos;
}

// The names the kit hands out, from its list of them (in the kit as written:
// minifying drops the list's mark and spells the list out with shortened
// values, while the names, properties of the object it makes, stay).
std::vector<std::string_view> kit_names() {
    std::vector<std::string_view> out;
    const std::string_view kit = OVERLAY_KIT_JS_SOURCE;
    const std::size_t from = kit.find(NAMES_MARK) + NAMES_MARK.size();
    const std::string_view list = kit.substr(from, kit.find('}', from) - from);
    for (std::size_t at = 0; at < list.size();) {
        while (at < list.size() && !word_char(list[at])) ++at;
        std::size_t end = at;
        while (end < list.size() && word_char(list[end])) ++end;
        if (end > at) out.push_back(list.substr(at, end - at));
        at = end;
    }
    return out;
}

// The sections of the picture kit the kit takes: the plot box it reads and
// the title's header band it clears (the picture and the ink with it).
constexpr unsigned KIT_SECTIONS = kit_of_imports(OVERLAY_KIT_JS_KIT);
constexpr unsigned KIT_CLEARS = kit_section("box") | kit_section("header") | kit_section("clear");
static_assert((KIT_SECTIONS & KIT_CLEARS) == KIT_CLEARS);

// Those sections' pieces, in their order.
std::span<const hover::OncePiece> kit_sections_taken() {
    static const std::vector<hover::OncePiece> pieces = [] {
        hover::OncePiece into[kit_text::KIT_SECTION_COUNT];
        return std::vector<hover::OncePiece>(into, into + kit_pieces(KIT_SECTIONS, into));
    }();
    return pieces;
}

// The kit as the script element a document takes once.
const std::string& kit_element() {
    static const std::string script = "<script>" + std::string(OVERLAY_KIT_JS) + "</script>";
    return script;
}

// What a document takes with the kit: the sections of the picture kit it
// takes (the plot box; the title's header band, which stands clear of what
// the overlays draw), then its script element, which reads what it imports
// from them as it runs; all of which a document holding
// the kit's mark holds, but for the box on a page an older version gave its
// kit. A document that holds some of those sections already (from a layout
// method, or the box a built page holds) takes only the ones it lacks:
// `once_pieces`.
const std::string& kit_script() {
    static const std::string script = [] {
        std::string out;
        for (const hover::OncePiece& p : kit_sections_taken())
            if (p.mark != hover::picture_ink().mark) out += p.text;
        return out + kit_element();
    }();
    return script;
}

// The ink, the kit's sections, then the kit, each where a document lacks it and the
// kit's mark; the plot box wherever a document lacks it, kit or none. A page
// held as text (never built here) whose kit an older version wrote holds the
// kit's mark but no box, and that kit reads the box from the box section
// (plotRect is null without it): without the section no overlay on the
// plot's scale would be drawn there.
std::span<const hover::OncePiece> once_pieces() {
    static const std::vector<hover::OncePiece> pieces = [] {
        std::vector<hover::OncePiece> out = {hover::picture_ink()};
        for (const hover::OncePiece& p : kit_sections_taken()) {
            if (p.mark == hover::picture_ink().mark) continue;
            out.push_back({p.mark, p.text, p.mark == hover::plot_box_kit().mark ? std::string_view() : KIT_MARK});
        }
        out.push_back({KIT_MARK, kit_element()});
        return out;
    }();
    return pieces;
}

// A function of `params` whose body is `first`, then the helpers the steps
// call taken from the kit with the target `S` (nothing more runs on a page
// with no target), then `steps`. Steps that name the plot rectangle draw on
// the plot's box and scale: on a picture that carries no plot rectangle they
// do not run, and the page stays as it is.
std::string kit_function(std::string_view params, std::string_view first, std::string_view steps) {
    static const std::vector<std::string_view> all = kit_names();
    std::string out = "(function(";
    out += params;
    out += "){";
    out += first;
    out += "var O=window.__twKit__;O=O&&O.overlay&&O.overlay();if(!O)return;var S=O.S";
    for (const std::string_view name : all) {
        if (name == "S" || !names(steps, name) || declares(steps, name)) continue;
        out += ',';
        out += name;
        out += "=O.";
        out += name;
    }
    out += ';';
    if (names(steps, "plotRect") && !declares(steps, "plotRect")) out += "if(!plotRect())return;";
    out += '\n';
    out += steps;
    out += "\n})";
    return out;
}

}  // namespace

void Config::key(std::string_view k) {
    if (out_.size() > 1) out_ += ',';
    if (quoted_) out_ += '"';
    out_ += k;
    if (quoted_) out_ += '"';
    out_ += ':';
}

Config& Config::num(std::string_view k, double v) {
    key(k);
    kit::put_num(out_, v);
    return *this;
}

Config& Config::count(std::string_view k, std::uint64_t v) {
    key(k);
    out_ += std::to_string(v);
    return *this;
}

Config& Config::text(std::string_view k, std::string_view s) {
    key(k);
    kit::put_script_str(out_, s);
    return *this;
}

Config& Config::opt_text(std::string_view k, std::optional<std::string_view> s) {
    if (s) return text(k, *s);
    return raw(k, "null");
}

Config& Config::raw(std::string_view k, std::string_view literal) {
    key(k);
    out_ += literal;
    return *this;
}

double clamp_unit(double v) { return std::isnan(v) ? v : v < 0 ? 0 : v > 1 ? 1 : v; }

double clamp_percent(double v) { return std::isnan(v) ? v : v < 0 ? 0 : v > 100 ? 100 : v; }

std::string page_script(std::string_view feature, std::string_view steps) {
    std::string guard = "var C=window.__tw_";
    guard += feature;
    guard += "__;if(!C)return;";
    return kit_function("", guard, steps) + "();";
}

std::string page_function(std::string_view params, std::string_view steps) { return kit_function(params, "", steps); }

hover::OncePiece kit() { return {KIT_MARK, kit_script()}; }

std::string put(std::string page, std::string_view fragment) {
    return hover::inject_before_body_once(std::move(page), once_pieces(), fragment, false);
}

html::Page put(html::Page page, std::string_view fragment) {
    if (!page.records()) {
        page.edit([fragment](std::string text) { return put(std::move(text), fragment); });
        return page;
    }
    // A page that records has no frames: its first `</body>` is its own.
    std::string piece;
    for (const hover::OncePiece& p : once_pieces())
        if (!page.holds_marker(p.mark) && (p.unless.empty() || !page.holds_marker(p.unless))) piece += p.text;
    piece += fragment;
    page.insert_before_body(piece);
    return page;
}

template <class P>
P add_on(P page, std::string_view feature, std::string_view config, std::string_view script,
         std::string_view prelude) {
    std::string fragment = "<script>";
    fragment += prelude;
    fragment += "window.__tw_";
    fragment += feature;
    fragment += "__=";
    fragment += config;
    fragment += ';';
    fragment += script;
    fragment += "</script>";
    return put(std::move(page), fragment);
}

std::string add(std::string page, std::string_view feature, std::string_view config, std::string_view script,
                std::string_view prelude) {
    return add_on(std::move(page), feature, config, script, prelude);
}
html::Page add(html::Page page, std::string_view feature, std::string_view config, std::string_view script,
               std::string_view prelude) {
    return add_on(std::move(page), feature, config, script, prelude);
}

template <class P>
P insert_on(P page, std::string_view head, std::string_view body, std::string_view tail) {
    return hover::inject_script(std::move(page), head, body, tail);
}

std::string insert(std::string page, std::string_view head, std::string_view body, std::string_view tail) {
    return insert_on(std::move(page), head, body, tail);
}
html::Page insert(html::Page page, std::string_view head, std::string_view body, std::string_view tail) {
    return insert_on(std::move(page), head, body, tail);
}

}  // namespace tarn::apply::overlay
