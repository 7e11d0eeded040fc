/*
 * Adds a summary badge to a page by pairing a fixed browser script with a small configuration that
 * carries only the colour. Each public function builds its script once, then passes it with its
 * feature name through one shared helper to the overlay kit. Badges offered for both page types go
 * through a template, and their overloads only forward to it.
 */
#include "services/plot/apply/overlay_badges.h"

#include <utility>

#include "services/plot/apply/overlay_kit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/overlay_correlation_badge_js.inc"
#include "services/plot/apply/scripts/overlay_growth_badge_js.inc"
#include "services/plot/apply/scripts/overlay_stats_badge_js.inc"

// `feature` has to be the name that `script` was built with; every caller here writes it twice, so
// change both together.
template <class P>
P badge(P page, std::string_view feature, std::string_view color, const std::string& script) {
    return overlay::add(std::move(page), feature, overlay::Config(true).text("c", color).done(), script);
}

}  // namespace

std::string apply_stats_badge(std::string page, std::string_view color) {
    // Built on the first call and reused afterwards. That works because nothing from the call
    // enters the script: the colour travels in the configuration.
    static const std::string SCRIPT = overlay::page_script("stats_badge", OVERLAY_STATS_BADGE_JS);
    return badge(std::move(page), "stats_badge", color, SCRIPT);
}

template <class P>
P apply_growth_badge_on(P page, std::string_view color) {
    // A static inside a template exists once per page type, so the string and `html::Page`
    // versions each hold their own copy.
    static const std::string SCRIPT = overlay::page_script("growth_badge", OVERLAY_GROWTH_BADGE_JS);
    return badge(std::move(page), "growth_badge", color, SCRIPT);
}

std::string apply_growth_badge(std::string page, std::string_view color) {
    return apply_growth_badge_on(std::move(page), color);
}
html::Page apply_growth_badge(html::Page page, std::string_view color) {
    return apply_growth_badge_on(std::move(page), color);
}

template <class P>
P apply_correlation_badge_on(P page, std::string_view color) {
    // The script constant comes from an include inside the unnamed namespace, so it is private to
    // this source file.
    static const std::string SCRIPT = overlay::page_script("correlation_badge", OVERLAY_CORRELATION_BADGE_JS);
    return badge(std::move(page), "correlation_badge", color, SCRIPT);
}

std::string apply_correlation_badge(std::string page, std::string_view color) {
    return apply_correlation_badge_on(std::move(page), color);
}
html::Page apply_correlation_badge(html::Page page, std::string_view color) {
    return apply_correlation_badge_on(std::move(page), color);
}

}  // namespace tarn::apply
