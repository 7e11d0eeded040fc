/*
 * Puts a list of bar factors into a page as a script global, followed in the same script element
 * by BAR_SCALE_JS, and hands over the kit sections which that code imports.
 */
#include "services/plot/apply/bar_scale.h"

#include <cmath>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/bar_scale_js.inc"

}  // namespace

std::string bar_scale_factors(std::span<const double> factors) {
    std::string out = "[";
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (i) out += ',';
        const double f = factors[i];
        // Non-finite factors are spelled as JavaScript names, because the list is read as script,
        // where these are valid, and not as JSON.
        if (std::isnan(f)) out += "NaN";
        else if (std::isinf(f)) out += f > 0 ? "Infinity" : "-Infinity";
        else kit::put_fixed(out, f, 4);
    }
    out += ']';
    return out;
}

std::string apply_bar_scale(std::string page, std::span<const double> factors) {
    std::string fragment = "<script>window.__tw_bar_scale__=";
    fragment += bar_scale_factors(factors);
    fragment += ';';
    fragment += BAR_SCALE_JS;
    fragment += "</script>";
    return put_with_kit(std::move(page), kit_of_imports(BAR_SCALE_JS_KIT), fragment);
}

}  // namespace tarn::apply
