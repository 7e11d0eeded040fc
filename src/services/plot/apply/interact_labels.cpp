/*
 * Most edits here leave the chart's markup alone and add a script: a small configuration global,
 * then fixed code that finds it already set. `apply_hover_slots` differs, as it rewrites the data
 * literal inside the page's own script with what `hover_slots_data` prepares. The label pills work
 * on an `html::Page`, and the text overload wraps that path. Tick label turns for both axes share
 * one helper script through `turn_ticks`.
 */
#include "services/plot/apply/interact_labels.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_script_helpers.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/legend_offset_js.inc"
#include "services/plot/apply/scripts/tick_label_turn_js.inc"
#include "services/plot/apply/scripts/title_offset_js.inc"
#include "services/plot/apply/scripts/x_label_rotation_js.inc"
#include "services/plot/apply/scripts/y_label_rotation_js.inc"

// Gives, for example, `window.__tw_ttl_off__={dx:5,dy:-3}` without a semicolon; the callers add
// it.
std::string offset_config(std::string_view global, std::int64_t dx, std::int64_t dy) {
    std::string out(global);
    out += "={dx:";
    kit::put_int(out, dx);
    out += ",dy:";
    kit::put_int(out, dy);
    out += '}';
    return out;
}

// Gives, for example, `window.__tw_xlrot__=45`; `turn_ticks` adds the semicolon.
std::string angle_config(std::string_view global, std::int32_t degrees) {
    std::string out(global);
    out += '=';
    kit::put_int(out, degrees);
    return out;
}

// The configuration, then one axis's turn in a function of its own, after the
// turning both axes share.
std::string turn_ticks(std::string page, std::string config, std::string_view steps) {
    // The enclosing function keeps the names declared by the shared code local, so the scripts of
    // both axes can stand in one page without clashing.
    std::string script = "<script>" + std::move(config) + ";(function () {";
    script += TICK_LABEL_TURN_JS;
    script += steps;
    script += "})();</script>";
    return put_with_kit(std::move(page), kit_of_imports(TICK_LABEL_TURN_JS_KIT), script);
}

// JSON text as written, with `<` (which only a string can hold) as \u003c.
std::string lt_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "\\u003c";
        else out += c;
    }
    return out;
}

// These two texts bound the data literal. `apply_hover_slots` keeps both in its result, so the
// same page can have its data replaced again.
constexpr std::string_view DATA_MARK = "var data=";
constexpr std::string_view DATA_END = ";\n\n";

// True when `at` lies inside the value of a double-quoted `srcdoc` attribute
// (a page embedded in a frame, whose quotes stand escaped).
bool inside_srcdoc(std::string_view page, std::size_t at) {
    constexpr std::string_view OPEN = "srcdoc=\"";
    const std::size_t open = page.rfind(OPEN, at);
    if (open == std::string_view::npos) return false;
    // With the value starting at 108 and `at` at 500, a next quote at 900 means inside and one at
    // 300 means the attribute ended earlier. An attribute without a closing quote counts as
    // inside, because `npos` is larger than every position.
    return page.find('"', open + OPEN.size()) >= at;
}

}  // namespace

std::string apply_title_offset(std::string page, std::int64_t dx, std::int64_t dy) {
    return hover::inject_script(std::move(page), offset_config("window.__tw_ttl_off__", dx, dy) + ";", TITLE_OFFSET_JS);
}

std::string apply_legend_offset(std::string page, std::int64_t dx, std::int64_t dy) {
    return hover::inject_script(std::move(page), offset_config("window.__tw_leg_off__", dx, dy) + ";", LEGEND_OFFSET_JS);
}

std::string apply_x_labels_rotation(std::string page, std::int32_t degrees) {
    return turn_ticks(std::move(page), angle_config("window.__tw_xlrot__", degrees), X_LABEL_ROTATION_JS);
}

std::string apply_y_labels_rotation(std::string page, std::int32_t degrees) {
    return turn_ticks(std::move(page), angle_config("window.__tw_ylrot__", degrees), Y_LABEL_ROTATION_JS);
}

// Works in two stages: it edits the parsed slots while collecting distinct images, then writes
// either the edited array and its table or, when no text image turned up, the given text. On a
// false result `out` is left untouched.
bool hover_slots_data(std::string_view slots_json, HoverData& out) {
    std::optional<json::Value> parsed = json::parse(slots_json);
    if (!parsed) return false;
    out.images.clear();
    if (!parsed->is_array()) {
        out.data = lt_escaped(slots_json);
        return true;
    }
    std::unordered_map<std::string, std::uint64_t> index;
    // The views point at the keys of `index`, which stay in place when the map grows. The map must
    // therefore outlive the table.
    std::vector<std::string_view> table;
    bool any_text = false;
    for (json::Value& slot : parsed->as_array()) {
        if (!slot.is_object()) continue;
        json::Object& members = slot.as_object();
        // Every `image` member goes; the last one is the slot's image.
        std::optional<json::Value> image;
        for (json::Member& m : members)
            if (m.first == "image") image = std::move(m.second);
        if (!image) continue;
        // Removal waits until the loop over `members` is done, since erasing inside it would
        // invalidate the iteration.
        std::erase_if(members, [](const json::Member& m) { return m.first == "image"; });
        if (!image->is_string()) continue;
        any_text = true;
        // Equal images share an entry: slots with images A, B, A get `imgIdx` 0, 1, 0 and the
        // table holds A, B.
        auto [it, fresh] = index.try_emplace(image->as_string(), table.size());
        if (fresh) table.push_back(it->first);
        // An `imgIdx` that came with the slot would otherwise stand beside the new one as a
        // duplicate key.
        std::erase_if(members, [](const json::Member& m) { return m.first == "imgIdx"; });
        members.emplace_back("imgIdx", json::Value(it->second));
    }
    // Writes the given text, not the edited tree, so member order and any `image` members that are
    // not text stay as they came.
    if (!any_text) {
        out.data = lt_escaped(slots_json);
        return true;
    }
    out.data.clear();
    json::write_sorted(out.data, *parsed, true);
    out.images = "[";
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i) out.images += ',';
        kit::put_json_string(out.images, table[i], kit::JSON_IN_SCRIPT);
    }
    out.images += ']';
    return true;
}

std::string apply_hover_slots(std::string page, std::string_view slots_json) {
    const std::size_t mark = page.find(DATA_MARK);
    // Data written raw into an embedded page would end its frame's attribute.
    if (mark == std::string::npos || inside_srcdoc(page, mark)) return page;
    const std::size_t start = mark + DATA_MARK.size();
    const std::size_t end = page.find(DATA_END, start);
    if (end == std::string::npos) return page;
    HoverData data;
    if (!hover_slots_data(slots_json, data)) return page;
    std::string out;
    out.reserve(page.size() + data.data.size() + data.images.size() + 32);
    out.append(page, 0, start);
    out += data.data;
    if (!data.images.empty()) {
        // A single line break follows the semicolon here, so a later call does not take this spot
        // for `DATA_END`. It finds the end after the table and replaces data and table together.
        out += ";\nvar _hsImgs=";
        out += data.images;
    }
    out += DATA_END;
    out.append(page, end + DATA_END.size(), std::string::npos);
    return out;
}

void apply_show_labels(html::Page& page, std::string_view position, std::span<const std::string> labels,
                       std::span<const std::string> colors) {
    if (page.scene3d()) {
        std::string config = "{\"legend\":true,\"legendPos\":";
        config += json_str(position);
        config += '}';
        page = apply_3d_cfg(std::move(page), config);
        return;
    }
    // A page that already has the pills keeps its first set; position, labels and colours of a
    // further call are ignored.
    if (page.holds_marker("window.__SL__")) return;
    constexpr std::string_view KNOWN[] = {"top", "left", "right", "bottom"};
    const std::string_view pos =
        std::find(std::begin(KNOWN), std::end(KNOWN), position) != std::end(KNOWN) ? position : "bottom";
    std::string chosen;
    if (labels.empty()) {
        // `null` leaves the script to find the labels in the browser, so an empty list does not
        // mean no pills.
        chosen = "null";
    } else {
        chosen += '[';
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (i) chosen += ',';
            chosen += "{l:";
            kit::push_js_quoted(chosen, labels[i]);
            chosen += ",c:";
            // `colors` may be shorter than `labels`: with three labels and one colour, the second
            // and third get an empty colour. Surplus colours are ignored.
            kit::push_js_quoted(chosen, i < colors.size() ? std::string_view(colors[i]) : std::string_view());
            chosen += ",s:";
            kit::put_uint(chosen, i);
            chosen += '}';
        }
        chosen += ']';
    }
    // The step's script is filled in by name: `var POS` receives the quoted position and `FRC` the
    // label list or `null`.
    page = put_step(std::move(page), Step::LabelPills, {{"var POS", json_str(pos)}, {"FRC", std::move(chosen)}});
}

std::string apply_show_labels(std::string page, std::string_view position, std::span<const std::string> labels,
                              std::span<const std::string> colors) {
    html::Page edited = html::Page::of_text(std::move(page));
    apply_show_labels(edited, position, labels, colors);
    return std::move(edited).finish();
}

}  // namespace tarn::apply
