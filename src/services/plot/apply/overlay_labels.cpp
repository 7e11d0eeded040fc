/*
 * Adds label and glyph overlays to a finished chart page by placing a small configuration and a
 * fixed script in it, so that the drawing itself happens in the browser. Where a method takes both
 * a plain string and an html::Page, its two overloads move the page into one shared template,
 * which keeps both forms writing the same configuration. The template turns the arguments into
 * configuration text, then hands it on with a script that is built once and reused. Methods whose
 * labels share the space above a bar go through stacked; rank labels and the box glyph go straight
 * to overlay::add. Pages are taken and returned by value, so callers must use the returned one.
 */
#include "services/plot/apply/overlay_labels.h"

#include <cmath>
#include <utility>

#include "services/plot/apply/overlay_kit.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/overlay_box_annotate_js.inc"
#include "services/plot/apply/scripts/overlay_delta_labels_js.inc"
#include "services/plot/apply/scripts/overlay_diff_from_mean_js.inc"
#include "services/plot/apply/scripts/overlay_error_bars_js.inc"
#include "services/plot/apply/scripts/overlay_label_stack_js.inc"
#include "services/plot/apply/scripts/overlay_pct_of_total_js.inc"
#include "services/plot/apply/scripts/overlay_rank_badges_js.inc"
#include "services/plot/apply/scripts/overlay_rank_labels_js.inc"
#include "services/plot/apply/scripts/overlay_value_labels_js.inc"

using overlay::Config;

// The most digits the page's fixed-point form accepts.
constexpr std::int32_t MAX_DECIMALS = 100;

// Clamps instead of failing: -3 becomes 0, 2 stays 2 and 250 becomes 100. JavaScript number
// formatting throws a RangeError outside this range, which would stop the script in the page, so
// counts from callers pass through here first.
std::int32_t bounded_decimals(std::int32_t d) { return d < 0 ? 0 : d > MAX_DECIMALS ? MAX_DECIMALS : d; }

// The fragment of a stacking label method: the label stack's prelude, then
// the configuration and the page script, before the first `</body>`.
template <class P>
P stacked(P page, std::string_view feature, std::string_view config, std::string_view script) {
    // The label stack script is the last argument here although it comes first in the page; the
    // feature's script relies on that prelude having run.
    return overlay::add(std::move(page), feature, config, script, OVERLAY_LABEL_STACK_JS);
}

}  // namespace

template <class P>
P apply_value_labels_on(P page, std::int32_t decimals, std::string_view color) {
    // Being a function-local static in a template, the script text is built on the first call of
    // each instantiation, once for the string form and once for html::Page, and then shared by
    // later calls. It must therefore hold nothing that depends on the arguments; those belong in
    // the configuration.
    static const std::string SCRIPT = overlay::page_script("value_labels", OVERLAY_VALUE_LABELS_JS);
    const std::string cfg = Config(true).raw("d", std::to_string(bounded_decimals(decimals))).text("c", color).done();
    return stacked(std::move(page), "value_labels", cfg, SCRIPT);
}

std::string apply_value_labels(std::string page, std::int32_t decimals, std::string_view color) {
    // Moving hands over the page's buffer, which spares a copy of the whole HTML text. The page
    // parameter must not be read after this.
    return apply_value_labels_on(std::move(page), decimals, color);
}
html::Page apply_value_labels(html::Page page, std::int32_t decimals, std::string_view color) {
    return apply_value_labels_on(std::move(page), decimals, color);
}

template <class P>
P apply_delta_labels_on(P page, std::string_view pos_color, std::string_view neg_color) {
    static const std::string SCRIPT = overlay::page_script("delta_labels", OVERLAY_DELTA_LABELS_JS);
    // Both colours are always written, since the choice between them is made per bar in the
    // browser, where the changes are worked out.
    const std::string cfg = Config(true).text("pc", pos_color).text("nc", neg_color).done();
    return stacked(std::move(page), "delta_labels", cfg, SCRIPT);
}

std::string apply_delta_labels(std::string page, std::string_view pos_color, std::string_view neg_color) {
    return apply_delta_labels_on(std::move(page), pos_color, neg_color);
}
html::Page apply_delta_labels(html::Page page, std::string_view pos_color, std::string_view neg_color) {
    return apply_delta_labels_on(std::move(page), pos_color, neg_color);
}

template <class P>
P apply_pct_of_total_on(P page, std::int32_t decimals, std::string_view color) {
    static const std::string SCRIPT = overlay::page_script("pct_of_total", OVERLAY_PCT_OF_TOTAL_JS);
    // The number goes in unquoted through raw, already clamped, so a request for -1 decimals is
    // written as 0.
    const std::string cfg = Config(true).raw("d", std::to_string(bounded_decimals(decimals))).text("c", color).done();
    return stacked(std::move(page), "pct_of_total", cfg, SCRIPT);
}

std::string apply_pct_of_total(std::string page, std::int32_t decimals, std::string_view color) {
    return apply_pct_of_total_on(std::move(page), decimals, color);
}
html::Page apply_pct_of_total(html::Page page, std::int32_t decimals, std::string_view color) {
    return apply_pct_of_total_on(std::move(page), decimals, color);
}

template <class P>
P apply_diff_from_mean_on(P page, std::string_view pos_color, std::string_view neg_color) {
    static const std::string SCRIPT = overlay::page_script("diff_from_mean", OVERLAY_DIFF_FROM_MEAN_JS);
    // Uses the same two colour keys as the delta labels but a different feature name and script,
    // so a change to the keys here has to be matched in this feature's script only.
    const std::string cfg = Config(true).text("pc", pos_color).text("nc", neg_color).done();
    return stacked(std::move(page), "diff_from_mean", cfg, SCRIPT);
}

std::string apply_diff_from_mean(std::string page, std::string_view pos_color, std::string_view neg_color) {
    return apply_diff_from_mean_on(std::move(page), pos_color, neg_color);
}
html::Page apply_diff_from_mean(html::Page page, std::string_view pos_color, std::string_view neg_color) {
    return apply_diff_from_mean_on(std::move(page), pos_color, neg_color);
}

template <class P>
P apply_rank_badges_on(P page, std::uint64_t top_n, std::string_view color) {
    static const std::string SCRIPT = overlay::page_script("rank_badges", OVERLAY_RANK_BADGES_JS);
    // A top_n of 0 is written as 1 and 5 stays 5. There is no upper limit here, as the number of
    // bars is not known at this point.
    const std::string cfg = Config(true).count("n", top_n == 0 ? 1 : top_n).text("c", color).done();
    return stacked(std::move(page), "rank_badges", cfg, SCRIPT);
}

std::string apply_rank_badges(std::string page, std::uint64_t top_n, std::string_view color) {
    return apply_rank_badges_on(std::move(page), top_n, color);
}
html::Page apply_rank_badges(html::Page page, std::uint64_t top_n, std::string_view color) {
    return apply_rank_badges_on(std::move(page), top_n, color);
}

std::string apply_rank_labels(std::string page, bool ascending) {
    static const std::string SCRIPT = overlay::page_script("rank_labels", OVERLAY_RANK_LABELS_JS);
    // The direction is written as a bare true or false. As quoted text it would fail, because the
    // string "false" counts as true in a JavaScript condition.
    const std::string cfg = Config(true).raw("asc", ascending ? "true" : "false").done();
    return overlay::add(std::move(page), "rank_labels", cfg, SCRIPT);
}

template <class P>
P apply_error_bars_on(P page, std::string_view color, double margin) {
    static const std::string SCRIPT = overlay::page_script("error_bars", OVERLAY_ERROR_BARS_JS);
    // The sign is dropped, so margins of -2.5 and 2.5 give the same configuration. Zero stays
    // zero, and fabs leaves a NaN as NaN.
    const std::string cfg = Config(true).num("m", std::fabs(margin)).text("c", color).done();
    return stacked(std::move(page), "error_bars", cfg, SCRIPT);
}

std::string apply_error_bars(std::string page, std::string_view color, double margin) {
    return apply_error_bars_on(std::move(page), color, margin);
}
html::Page apply_error_bars(html::Page page, std::string_view color, double margin) {
    return apply_error_bars_on(std::move(page), color, margin);
}

template <class P>
P apply_box_annotate_on(P page, std::string_view color) {
    static const std::string SCRIPT = overlay::page_script("box_annotate", OVERLAY_BOX_ANNOTATE_JS);
    // Added without the label stack prelude, so this script cannot count on the stack being
    // present.
    return overlay::add(std::move(page), "box_annotate", Config(true).text("c", color).done(), SCRIPT);
}

std::string apply_box_annotate(std::string page, std::string_view color) {
    return apply_box_annotate_on(std::move(page), color);
}
html::Page apply_box_annotate(html::Page page, std::string_view color) {
    return apply_box_annotate_on(std::move(page), color);
}

}  // namespace tarn::apply
