#include "services/plot/apply/page_steps.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_text.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/picture_ink.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/bar_gap_js.inc"
#include "services/plot/apply/scripts/flip_js.inc"
#include "services/plot/apply/scripts/label_pills_js.inc"
#include "services/plot/apply/scripts/legend_js.inc"
#include "services/plot/apply/scripts/margin_js.inc"
#include "services/plot/apply/scripts/subtitle_js.inc"
#include "services/plot/apply/scripts/title_fit_js.inc"

// The sections a step with `parts` sends: those its parts import and, until
// none is added, those these import.
constexpr unsigned kit_of(std::span<const StepPart> parts) {
    unsigned sections = 0;
    for (const StepPart& part : parts) sections |= kit_of_imports(part.kit);
    return sections;
}

// The margin lays plain bars out again with a gap that grows with it.
constexpr StepPart MARGIN_PARTS[] = {{"margin", MARGIN_JS, MARGIN_JS_KIT}, {"bar_gap", BAR_GAP_JS, BAR_GAP_JS_KIT}};
constexpr StepPart BAR_GAP_PARTS[] = {{"bar_gap", BAR_GAP_JS, BAR_GAP_JS_KIT}};
constexpr StepPart FLIP_PARTS[] = {{"flip", FLIP_JS, FLIP_JS_KIT}};
constexpr StepPart LEGEND_PARTS[] = {{"legend", LEGEND_JS, LEGEND_JS_KIT}};
constexpr StepPart SUBTITLE_PARTS[] = {{"subtitle", SUBTITLE_JS, SUBTITLE_JS_KIT}};
constexpr StepPart TITLE_FIT_PARTS[] = {{"title", TITLE_FIT_JS, TITLE_FIT_JS_KIT}};
constexpr StepPart PILLS_PARTS[] = {{{}, LABEL_PILLS_JS, LABEL_PILLS_JS_KIT}};

constexpr ConfigKey MARGIN_KEYS[] = {{"window.__tw_margin_px__"}, {"window.__tw_bar_gap__"}};
constexpr ConfigKey BAR_GAP_KEYS[] = {{"window.__tw_bar_gap__"}};
constexpr ConfigKey LEGEND_KEYS[] = {{"window.__tw_legend_pos__"}};
constexpr ConfigKey SUBTITLE_KEYS[] = {{"window.__tw_subtitle__"}};
constexpr ConfigKey TITLE_FIT_KEYS[] = {{"window.__tw_title_fit__", true}};
// The pills read their settings as names of the step's function.
constexpr ConfigKey PILLS_KEYS[] = {{"var POS"}, {"FRC"}};

// What the fitting of a title begins with (title_fit.js).
constexpr std::string_view TITLE_FIT_MARK = "/*tw-title-fit*/";

// The class of the page's root while the scroll rules of the steps that ran
// hold; a step with such a rule takes it off while its script runs.
constexpr std::string_view SCROLLED = "tw-scrolls";
// The legend fits what it adds to a window that cannot scroll where it can
// (rows that would pass the foot widen the view instead). What it still
// leaves past the window the window scrolls to: a picture taller than the
// window as built, the rows of a picture that cannot shrink, a picture grown
// wider than a page that centres it.
constexpr std::string_view LEGEND_SCROLLS =
    "html.tw-scrolls{overflow:auto!important}html.tw-scrolls>body{justify-content:safe center!important}";

constexpr MethodStep STEPS[] = {
    {Step::Margin, "margin", MARGIN_PARTS, MARGIN_KEYS, {}, kit_of(MARGIN_PARTS), Reach::Every},
    {Step::BarGap, "bar_gap", BAR_GAP_PARTS, BAR_GAP_KEYS, {}, kit_of(BAR_GAP_PARTS), Reach::Every},
    // Only the page's own picture: the frames of a page of frames (a joint
    // plot's margins, facets, a comparison) stand as drawn.
    {Step::Flip, "flip", FLIP_PARTS, {}, "if(window.__twfl__)return;window.__twfl__=1;", kit_of(FLIP_PARTS), Reach::Own},
    // Every legend script acts: a later one takes the place of the legend an
    // earlier one built, so a chain of calls ends with the last one's legend.
    {Step::Legend, "legend", LEGEND_PARTS, LEGEND_KEYS, "window.__twleg__=1;", kit_of(LEGEND_PARTS), Reach::Every, {}, LEGEND_SCROLLS},
    // The subtitle belongs to the title of the page itself, or to each
    // frame's where the page is only their frames.
    {Step::Subtitle, "subtitle", SUBTITLE_PARTS, SUBTITLE_KEYS, {}, kit_of(SUBTITLE_PARTS), Reach::Titled},
    // A new text of the title: the page's own title (a frame's titles are its
    // own), with the text it was drawn with.
    {Step::TitleFit, "title", TITLE_FIT_PARTS, TITLE_FIT_KEYS, {}, kit_of(TITLE_FIT_PARTS), Reach::Own},
    // A new size of the title: every document's title, each within its own
    // picture; the size is the page's style, which one fitting reads at load.
    {Step::TitleSizeFit, "title_size", TITLE_FIT_PARTS, {}, {}, kit_of(TITLE_FIT_PARTS), Reach::Every, TITLE_FIT_MARK},
    {Step::LabelPills, "show_labels", PILLS_PARTS, PILLS_KEYS, {}, kit_of(PILLS_PARTS), Reach::Every},
};

// The kit's sections as script elements, one for each bit of a set of
// sections, in its order (kit_sections.h): each from its mark to the next,
// the plot box and the ink (the page's own scripts, html/scripts/) byte for
// byte as the built page and the page background send them.
struct KitSections {
    static constexpr int COUNT = kit_text::KIT_SECTION_COUNT;
    std::string scripts[COUNT];
    hover::OncePiece pieces[COUNT];
    KitSections() {
        for (int i = 0; i < COUNT; ++i) {
            const std::string_view text = kit_text::kit_section_text(i);
            scripts[i] = "<script>" + std::string(text) + "</script>";
            pieces[i] = {hover::kit_section_mark(text, kit_text::kit_section_name(i)), scripts[i]};
        }
    }
};

const KitSections& kit_sections() {
    static const KitSections sections;
    return sections;
}

// The sections of the methods' code, one per named part (a part two steps
// share, as the bar gap, is one section), in the table's order.
struct StepSections {
    std::vector<std::string> names;
    std::vector<std::string> scripts;
    std::vector<hover::OncePiece> pieces;
    StepSections() {
        for (const MethodStep& row : STEPS) {
            for (const StepPart& part : row.parts) {
                if (part.name.empty() || std::find(names.begin(), names.end(), part.name) != names.end()) continue;
                names.emplace_back(part.name);
                const std::string mark = std::string(PICTURE_KIT_MARK) + std::string(part.name) + "*/";
                // A document that holds the method's function already keeps it.
                // The code as embedded ends its last line; the function's end
                // needs no line of its own.
                std::string_view code = part.code;
                if (code.ends_with('\n')) code.remove_suffix(1);
                scripts.push_back("<script>" + mark + "((window.__twKit__||={}).steps||={})." +
                                  std::string(part.name) + "||=()=>{" + std::string(code) + "};</script>");
            }
        }
        // The marks point into the scripts, which stand still from here on.
        for (const std::string& script : scripts) {
            const std::size_t close = script.find("*/");
            pieces.push_back({std::string_view(script).substr(8, close + 2 - 8), script});
        }
    }
    const hover::OncePiece& of(std::string_view name) const {
        return pieces[static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin())];
    }
};

const StepSections& step_sections() {
    static const StepSections sections;
    return sections;
}

// The most sections one step needs: the shared ones and its named parts.
constexpr std::size_t MOST_SECTIONS = KitSections::COUNT + 2;

// The sections a step needs, in their order (the shared ones, then the code of
// its named parts), written from `into` on; how many.
std::size_t needed(const MethodStep& row, hover::OncePiece* into) {
    std::size_t n = kit_pieces(row.kit, into);
    for (const StepPart& part : row.parts)
        if (!part.name.empty()) into[n++] = step_sections().of(part.name);
    return n;
}

}  // namespace

bool own_picture(std::string_view page, std::size_t svg_at) {
    if (page.find("id=\"twp") == std::string_view::npos) return true;
    std::size_t back = svg_at;
    while (back > 0 && (page[back - 1] == ' ' || page[back - 1] == '\n' || page[back - 1] == '\t' ||
                        page[back - 1] == '\r'))
        --back;
    if (back == 0 || page[back - 1] != '>') return false;
    const std::size_t open = page.rfind('<', back - 1);
    if (open == std::string_view::npos) return false;
    const std::string_view tag = page.substr(open, back - open);
    return tag.starts_with("<div ") && tag.find(" id=\"twp") != std::string_view::npos;
}

bool own_document_scrolls(std::string_view page) {
    const std::size_t svg = page.find("<svg");
    return svg != std::string_view::npos && own_picture(page, svg) &&
           hover::find_srcdoc(page.substr(0, svg), 0) == std::string_view::npos;
}

const MethodStep& method_step(Step step) {
    return *std::find_if(std::begin(STEPS), std::end(STEPS), [step](const MethodStep& s) { return s.step == step; });
}

std::span<const hover::OncePiece> picture_kit() { return kit_sections().pieces; }

std::size_t kit_pieces(unsigned sections, hover::OncePiece* into) {
    std::size_t n = 0;
    const KitSections& all = kit_sections();
    for (unsigned i = 0; i < KitSections::COUNT; ++i)
        if (sections & (1u << i)) into[n++] = all.pieces[i];
    return n;
}

std::string put_with_kit(std::string page, unsigned sections, std::string_view fragment) {
    hover::OncePiece pieces[KitSections::COUNT];
    return hover::inject_before_body_once(std::move(page), std::span(pieces, kit_pieces(sections, pieces)), fragment,
                                          false);
}

html::Page put_with_kit(html::Page page, unsigned sections, std::string_view fragment) {
    if (!page.records()) {
        page.edit([&](std::string text) { return put_with_kit(std::move(text), sections, fragment); });
        return page;
    }
    // A page that records has no frames: its first `</body>` is its own.
    hover::OncePiece pieces[KitSections::COUNT];
    std::string piece;
    for (std::size_t i = 0, n = kit_pieces(sections, pieces); i < n; ++i)
        if (!page.holds_marker(pieces[i].mark)) piece += pieces[i].text;
    piece += fragment;
    page.insert_before_body(piece);
    return page;
}

std::string step_script(Step step, std::initializer_list<ConfigValue> config) {
    const MethodStep& row = method_step(step);
    std::size_t size = 40 + row.prologue.size();
    for (const StepPart& part : row.parts) size += (part.name.empty() ? part.code.size() : part.name.size()) + 16;
    for (const ConfigValue& c : config) size += 2 * c.name.size() + c.value.size() + 8;
    std::string out;
    out.reserve(size);
    out += "<script>";
    // Settings read as names of the step's function are written inside it.
    std::string locals;
    for (const ConfigValue& c : config) {
        const auto key = std::find_if(row.config.begin(), row.config.end(),
                                      [&c](const ConfigKey& k) { return k.name == c.name; });
        std::string& into = c.name.starts_with("window.") ? out : locals;
        if (key == row.config.end() || c.value.empty()) continue;  // not a setting of this step
        into += c.name;
        into += '=';
        if (key->first_wins) {
            into += c.name;
            into += "||";
        }
        into += c.value;
        into += c.name.starts_with("window.") ? ';' : ',';
    }
    if (!locals.empty()) locals.back() = ';';
    // A named part is called in the kit (where a page lacks it, as one that
    // holds a kit of its own without the methods' code, the call is skipped).
    const bool named = std::any_of(row.parts.begin(), row.parts.end(), [](const StepPart& p) { return !p.name.empty(); });
    const bool alone = named && row.parts.size() == 1;
    // A step of one named part and nothing else only calls it.
    if (alone && locals.empty() && row.prologue.empty() && row.scroll.empty()) {
        out += "window.__twKit__?.steps?.";
        out += row.parts[0].name;
        out += "?.();</script>";
        return out;
    }
    // A step that declares nothing of its own and never returns early runs
    // as a block, a few bytes less than a function called at once.
    const bool block =
        locals.empty() && row.prologue.find("return") == std::string_view::npos && (alone || row.parts.size() > 1);
    out += block ? "{" : "(function(){";
    out += locals;
    out += row.prologue;
    // The step's scroll rule holds again however its script ends (a script
    // returns where the page has nothing for it).
    const std::string root = "document.documentElement.classList";
    if (!row.scroll.empty()) out += root + ".remove('" + std::string(SCROLLED) + "');try{";
    if (alone) {
        out += "window.__twKit__?.steps?.";
        out += row.parts[0].name;
        out += "?.();";
    } else if (row.parts.size() == 1) {
        out += row.parts[0].code;
    } else {
        if (named) out += "let S=window.__twKit__?.steps||{};";
        for (const StepPart& part : row.parts) {
            if (!part.name.empty()) {
                out += "S.";
                out += part.name;
                out += "?.();";
                continue;
            }
            out += "(function(){";
            out += part.code;
            out += "})();";
        }
    }
    if (!row.scroll.empty()) out += "}finally{" + root + ".add('" + std::string(SCROLLED) + "')}";
    out += block ? "}</script>" : "})();</script>";
    return out;
}

std::string put_step(std::string page, Step step, std::initializer_list<ConfigValue> config) {
    const MethodStep& row = method_step(step);
    // A step without settings writes the same script every time: written once.
    static const std::vector<std::string> bare = [] {
        std::vector<std::string> out;
        for (const MethodStep& s : STEPS) out.push_back(step_script(s.step));
        return out;
    }();
    std::string written;
    std::string_view script;
    if (config.size() == 0) {
        script = bare[static_cast<std::size_t>(&row - std::begin(STEPS))];
    } else {
        written = step_script(step, config);
        script = written;
    }
    if (!row.scroll.empty() && own_document_scrolls(page)) page = let_window_scroll(std::move(page), row.scroll);
    hover::OncePiece pieces[MOST_SECTIONS + 1];
    std::size_t n = needed(row, pieces);
    std::string_view fragment = script;
    if (!row.once_mark.empty()) {
        // The step itself stands once: it goes in as the last piece a
        // document needs once.
        pieces[n++] = {row.once_mark, script};
        fragment = {};
    }
    if (row.reach == Reach::Titled) {
        return hover::inject_before_body_once_where(std::move(page), std::span(pieces, n), fragment,
                                                    [](std::string_view doc) {
                                                        return holds_text_class(doc, "tw-ttl") ||
                                                               hover::find_srcdoc(doc, 0) == std::string_view::npos;
                                                    });
    }
    return hover::inject_before_body_once(std::move(page), std::span(pieces, n), fragment, row.reach == Reach::Own);
}

html::Page put_step(html::Page page, Step step, std::initializer_list<ConfigValue> config) {
    if (!page.records()) {
        page.edit([&](std::string text) { return put_step(std::move(text), step, config); });
        return page;
    }
    // A page that records has no frames: its first `</head>` and `</body>`
    // are its own.
    const MethodStep& row = method_step(step);
    if (!row.scroll.empty()) {
        // Judged on the page as it stands, as its text is judged: only where
        // an earlier step put its own text before the picture is that text
        // put together.
        const std::string_view built = page.built();
        bool scrolls = own_document_scrolls(built);
        const std::size_t svg = built.find("<svg");
        const std::size_t card = svg == std::string_view::npos || svg == 0 ? 0 : built.rfind('<', svg - 1);
        if (scrolls && !page.untouched(card == std::string_view::npos ? 0 : card, svg + 1)) {
            std::string standing;
            standing.reserve(page.size());
            page.pieces([&standing](std::string_view text, bool) { standing += text; });
            scrolls = own_document_scrolls(standing);
        }
        const std::string style = "<style>" + std::string(row.scroll) + "</style>";
        if (scrolls && !page.holds_marker(style)) page.insert_before_head(style);
    }
    hover::OncePiece into[MOST_SECTIONS];
    std::string piece;
    for (std::size_t i = 0, n = needed(row, into); i < n; ++i)
        if (!page.holds_marker(into[i].mark)) piece += into[i].text;
    if (row.once_mark.empty() || !page.holds_marker(row.once_mark)) piece += step_script(step, config);
    if (!piece.empty()) page.insert_before_body(piece);
    return page;
}

}  // namespace tarn::apply
