/*
 * Adds horizontal reference lines to a finished page, leaving the drawing to scripts that run in
 * the browser. Each method writes its arguments into a configuration, pairs it with a script text
 * built on first use, and passes both to overlay::add, which returns the edited page. The mean and
 * the median share one script body and differ in a flag set ahead of it, their feature name and
 * their default colour.
 */
#include "services/plot/apply/overlay_lines.h"

#include <utility>

#include "kit/page_values.h"
#include "services/plot/apply/overlay_kit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/overlay_centre_js.inc"
#include "services/plot/apply/scripts/overlay_grid_at_js.inc"
#include "services/plot/apply/scripts/overlay_hline_js.inc"

}  // namespace

template <class P>
P apply_hline_on(P page, std::optional<std::string_view> color, std::optional<std::string_view> label, double value) {
    static const std::string SCRIPT = overlay::page_script("hline", OVERLAY_HLINE_JS);
    // The fallback colour is filled in here, so the script cannot tell from "c" alone whether the
    // caller chose it; "own" carries that. No colour gives "#ef4444" with own false, while passing
    // "#ef4444" gives the same colour with own true.
    const std::string cfg = overlay::Config(true)
                                .num("v", value)
                                .text("c", color.value_or(MEAN_COLOR))
                                .opt_text("lbl", label)
                                .raw("own", color ? "true" : "false")
                                .done();
    return overlay::add(std::move(page), "hline", cfg, SCRIPT);
}

std::string apply_hline(std::string page, std::optional<std::string_view> color, std::optional<std::string_view> label,
                        double value) {
    return apply_hline_on(std::move(page), color, label, value);
}
html::Page apply_hline(html::Page page, std::optional<std::string_view> color, std::optional<std::string_view> label,
                       double value) {
    return apply_hline_on(std::move(page), color, label, value);
}

std::string apply_grid_at(std::string page, std::string_view color, std::optional<std::string_view> label,
                          double value) {
    static const std::string SCRIPT = overlay::page_script("grid_at", OVERLAY_GRID_AT_JS);
    // The script takes parallel lists of values and labels, so the single value and its label are
    // each wrapped in a list of one. Without a label the whole list is null rather than a list
    // holding an empty text.
    const std::string labels = label ? "[" + kit::script_str(*label) + "]" : std::string("null");
    const std::string cfg =
        overlay::Config(false).raw("vs", "[" + kit::num(value) + "]").text("c", color).raw("ls", labels).done();
    return overlay::add(std::move(page), "grid_at", cfg, SCRIPT);
}

std::string apply_mean(std::string page, std::optional<std::string_view> color) {
    // The flag has to stand before the shared body: a var assigned after it would still be
    // undefined while the body runs.
    static const std::string SCRIPT =
        overlay::page_script("mean", "var MEDIAN=false;" + std::string(OVERLAY_CENTRE_JS));
    return overlay::add(std::move(page), "mean", overlay::Config(false).text("c", color.value_or(MEAN_COLOR)).raw("own", color ? "true" : "false").done(),
                        SCRIPT);
}

std::string apply_median(std::string page, std::optional<std::string_view> color) {
    static const std::string SCRIPT =
        overlay::page_script("median", "var MEDIAN=true;" + std::string(OVERLAY_CENTRE_JS));
    return overlay::add(std::move(page), "median",
                        overlay::Config(false).text("c", color.value_or(MEDIAN_COLOR)).raw("own", color ? "true" : "false").done(), SCRIPT);
}

}  // namespace tarn::apply
