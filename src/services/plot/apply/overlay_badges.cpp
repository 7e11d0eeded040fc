#include "services/plot/apply/overlay_badges.h"

#include <utility>

#include "services/plot/apply/overlay_fragment.h"
#include "services/plot/methods/format.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/correlation_badge_js.inc"
#include "services/plot/apply/scripts/growth_badge_js.inc"
#include "services/plot/apply/scripts/stats_badge_js.inc"

std::string badge(std::string page, std::string_view feature, std::string_view color, std::string_view script) {
    std::string cfg = "{\"c\":";
    methods::put_script_str(cfg, color);
    cfg += '}';
    return insert_overlay(std::move(page), {}, feature, cfg, script);
}

}  // namespace

std::string apply_stats_badge(std::string page, std::string_view color) {
    return badge(std::move(page), "stats_badge", color, STATS_BADGE_JS);
}

std::string apply_growth_badge(std::string page, std::string_view color) {
    return badge(std::move(page), "growth_badge", color, GROWTH_BADGE_JS);
}

std::string apply_correlation_badge(std::string page, std::string_view color) {
    return badge(std::move(page), "correlation_badge", color, CORRELATION_BADGE_JS);
}

}  // namespace tarn::apply
