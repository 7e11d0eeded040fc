/*
 * Builds the script text, and for a single highlighted mark also a style rule, that recolours or
 * fades marks once the page runs in a browser. The chart is never read here: arguments are written
 * as script literals into a head, and a fixed script body from the included files follows. The
 * highlight goes through `overlay::add`, which brings the overlay kit along; the others use
 * `overlay::insert`, which adds one script element without it.
 */
#include "services/plot/apply/overlay_emphasis.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/apply/overlay_kit.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/desaturate_js.inc"
#include "services/plot/apply/scripts/dim_others_js.inc"
#include "services/plot/apply/scripts/dim_threshold_js.inc"
#include "services/plot/apply/scripts/highlight_group_js.inc"
#include "services/plot/apply/scripts/overlay_highlight_js.inc"

constexpr double DEFAULT_DIM = 0.2;

// Held to 0..1; a NaN passes unchanged.
double unit(double v) { return std::isnan(v) ? v : std::min(1.0, std::max(0.0, v)); }

// Writes a script array literal, so 3 and 7 give `[3,7]` and an empty list gives `[]`.
void put_uint_list(std::string& out, std::span<const std::uint64_t> list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        kit::put_uint(out, list[i]);
    }
    out += ']';
}

// The head opens a function and declares `thr`, `dim` and `below` for the script body; the tail
// passed to `insert` closes and calls it. Head and tail must stay paired, or the script no longer
// parses.
std::string dim_by_value(std::string page, double threshold, std::optional<double> opacity, bool below) {
    std::string head = "(function(){var thr=";
    kit::put_num(head, threshold);
    head += ",dim=";
    kit::put_num(head, unit(opacity.value_or(DEFAULT_DIM)));
    head += below ? ",below=true;" : ",below=false;";
    return overlay::insert(std::move(page), head, DIM_THRESHOLD_JS, "})();");
}

}  // namespace

// One body for both page forms; the calls on `page` resolve to the overload for `P`.
template <class P>
P apply_highlight_on(P page, std::uint64_t index, std::string_view color) {
    // Built once, as it depends on constants only; the index and colour travel in the
    // configuration.
    static const std::string SCRIPT = overlay::page_script("highlight", OVERLAY_HIGHLIGHT_JS);
    const std::string c = kit::style_text(color);
    // A line carries a data-idx of its own: the rule is for the marks.
    std::string style = "<style>svg [data-idx=\"";
    kit::put_uint(style, index);
    // `!important` lets the rule win over fills and strokes set on the marks themselves, inline
    // styles included.
    style += "\"]:not([data-pts]){fill:" + c + "!important;stroke:" + c + "!important;filter:drop-shadow(0 0 6px " + c +
             ")}</style></head>";
    // The script gets the colour as passed in, written as a string literal, while the rule uses
    // the `style_text` form. Index 3 gives an object starting `{"i":3,"c":`.
    const std::string cfg = overlay::Config(true).count("i", index).text("c", color).done();
    return overlay::add(hover::inject_before_head(std::move(page), style), "highlight", cfg, SCRIPT);
}

std::string apply_highlight(std::string page, std::uint64_t index, std::string_view color) {
    return apply_highlight_on(std::move(page), index, color);
}
html::Page apply_highlight(html::Page page, std::uint64_t index, std::string_view color) {
    return apply_highlight_on(std::move(page), index, color);
}

std::string apply_highlight_group(std::string page, std::span<const std::string> labels, double dim) {
    std::string head = "window.__tw_hl_grp__={g:[";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) head += ',';
        // Labels are free text, so each is written as a script string literal rather than appended
        // raw.
        kit::put_script_str(head, labels[i]);
    }
    head += "],d:";
    kit::put_fixed2(head, unit(dim));
    head += "};";
    return overlay::insert(std::move(page), head, HIGHLIGHT_GROUP_JS);
}

std::string apply_dim_others(std::string page, std::span<const std::uint64_t> keep, std::optional<double> opacity) {
    std::string head = "(function(){var keep=";
    put_uint_list(head, keep);
    head += ",op=";
    kit::put_num(head, unit(opacity.value_or(DEFAULT_DIM)));
    head += ';';
    return overlay::insert(std::move(page), head, DIM_OTHERS_JS, "})();");
}

std::string apply_desaturate(std::string page, std::optional<std::span<const std::uint64_t>> indices, double factor) {
    std::string head = "window.__tw_desat__={i:";
    // An empty list is written as `[]`, distinct from the `null` of an absent one.
    if (indices) put_uint_list(head, *indices);
    else head += "null";
    head += ",f:";
    kit::put_fixed2(head, unit(factor));
    head += "};";
    return overlay::insert(std::move(page), head, DESATURATE_JS);
}

std::string apply_dim_above(std::string page, double threshold, std::optional<double> opacity) {
    return dim_by_value(std::move(page), threshold, opacity, false);
}

std::string apply_dim_below(std::string page, double threshold, std::optional<double> opacity) {
    return dim_by_value(std::move(page), threshold, opacity, true);
}

}  // namespace tarn::apply
