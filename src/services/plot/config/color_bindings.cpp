/*
 * Keeps a process-wide list of label colours and writes it into pages as a script that repaints
 * the marks with those labels. `bind` and `clear` change the store under its lock; the page edits
 * take a `snapshot` under the same lock, turn it into a script with `binding_script` and insert
 * that before the end of the body. A page therefore shows the bindings as they stood when it was
 * edited, and later changes do not reach it.
 */
#include "services/plot/config/color_bindings.h"

#include <cmath>
#include <unordered_map>

#include "kit/css_colour.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_script_helpers.h"

namespace tarn::config::color_bindings {

namespace {

// The process-wide store (GLOBAL_COLOR_BINDINGS): bindings in the order their
// labels were first bound, with the position of each label.
struct Store {
    // Guards both members below, which must change together: each value in `position` is an index
    // into `bindings`.
    kit::PoisonMutex lock;
    std::vector<Binding> bindings;
    std::unordered_map<std::string, std::size_t> position;
};

Store& global_store() {
    static auto* store = new Store();  // lives for the whole process
    return *store;
}

// The label and colour pairs are written between head and tail as the members of the object `m`.
// The tail searches the first svg of the document only, and sets the fill as an important inline
// style so that it outranks ordinary style rules.
constexpr std::string_view SCRIPT_HEAD = "<script>(function(){var m={";
constexpr std::string_view SCRIPT_TAIL =
    "};var svg=document.querySelector('svg');if(!svg)return;"
    "svg.querySelectorAll('[data-lbl]').forEach(function(el){var lbl=el.getAttribute('data-lbl');"
    "if(m[lbl])el.style.setProperty('fill',m[lbl],'important');});})()</script>";

}  // namespace

std::optional<TextColour> read_color_text(std::string_view text) {
    const std::optional<kit::CssColour> c = kit::read_css_colour(text);
    if (!c) return std::nullopt;
    auto channel = [](double v) { return static_cast<std::uint32_t>(kit::sat_u8(std::round(v))); };
    // Red 255, green 0 and blue 128 pack to 0xFF0080; an alpha of 0.5 becomes 127.5 and rounds to
    // 128.
    return TextColour{channel(c->r) << 16 | channel(c->g) << 8 | channel(c->b),
                      kit::sat_u8(std::round(c->alpha * 255))};
}

bool bind(std::span<const Binding> pairs) {
    Store& store = global_store();
    return kit::with_lock(store.lock, [&] {
        for (const Binding& pair : pairs) {
            // The index offered is the current size, which is the slot `push_back` then fills.
            // Binding a, b and a again overwrites entry 0 and leaves b at 1.
            auto [at, added] = store.position.try_emplace(pair.label, store.bindings.size());
            if (added) store.bindings.push_back(pair);
            else store.bindings[at->second] = pair;
        }
    });
}

bool clear() {
    Store& store = global_store();
    return kit::with_lock(store.lock, [&] {
        // A position left behind would send the next `bind` of that label to an entry that is
        // gone.
        store.bindings.clear();
        store.position.clear();
    });
}

std::optional<std::vector<Binding>> snapshot() {
    Store& store = global_store();
    std::optional<std::vector<Binding>> copy;
    // With a poisoned lock the copy is never assigned and stays absent, which a caller can tell
    // from an empty list.
    kit::with_lock(store.lock, [&] { copy = store.bindings; });
    return copy;
}

std::string binding_script(std::span<const Binding> bindings) {
    std::string script(SCRIPT_HEAD);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (i > 0) script += ',';
        script += json_str(bindings[i].label);
        script += ":\"#";
        // Opaque colours take six digits; 0xFF0080 with alpha 0x80 is written as #FF008080.
        if (bindings[i].alpha == 0xFF) kit::put_hex_upper(script, bindings[i].color);
        else kit::put_hex_upper_rgba(script, bindings[i].color, bindings[i].alpha);
        script += '"';
    }
    script += SCRIPT_TAIL;
    return script;
}

kit::PoisonMutex& store_lock() { return global_store().lock; }

}  // namespace tarn::config::color_bindings

namespace tarn {

void apply_global_color_bindings(html::Page& page) {
    const std::optional<std::vector<config::color_bindings::Binding>> bindings = config::color_bindings::snapshot();
    if (!bindings || bindings->empty()) return;
    page.insert_before_body(config::color_bindings::binding_script(*bindings));
}

std::string apply_global_color_bindings(std::string page) {
    // The page is edited on a copy, without holding the lock.
    const std::optional<std::vector<config::color_bindings::Binding>> bindings = config::color_bindings::snapshot();
    if (!bindings || bindings->empty()) return page;
    std::string fragment = config::color_bindings::binding_script(*bindings);
    fragment += "</body>";
    // The injector already visits every embedded document, once each.
    return hover::inject_before_body(std::move(page), fragment);
}

}  // namespace tarn
