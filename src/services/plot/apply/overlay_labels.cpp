#include "services/plot/apply/overlay_labels.h"

#include <cmath>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/apply/overlay_fragment.h"
#include "services/plot/methods/format.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/box_annotate_js.inc"
#include "services/plot/apply/scripts/delta_labels_js.inc"
#include "services/plot/apply/scripts/diff_from_mean_js.inc"
#include "services/plot/apply/scripts/error_bars_js.inc"
#include "services/plot/apply/scripts/label_stack_js.inc"
#include "services/plot/apply/scripts/pct_of_total_js.inc"
#include "services/plot/apply/scripts/rank_badges_js.inc"
#include "services/plot/apply/scripts/rank_labels_js.inc"
#include "services/plot/apply/scripts/value_labels_js.inc"

// The most digits the page's fixed-point form accepts.
constexpr std::int32_t MAX_DECIMALS = 100;

std::int32_t bounded_decimals(std::int32_t d) { return d < 0 ? 0 : d > MAX_DECIMALS ? MAX_DECIMALS : d; }

// {"d":<decimals>,"c":<colour>}
std::string decimals_and_colour(std::int32_t decimals, std::string_view color) {
    std::string cfg = "{\"d\":";
    kit::put_int(cfg, bounded_decimals(decimals));
    cfg += ",\"c\":";
    methods::put_script_str(cfg, color);
    cfg += '}';
    return cfg;
}

// {"pc":<rise colour>,"nc":<fall colour>}
std::string two_colours(std::string_view pos_color, std::string_view neg_color) {
    std::string cfg = "{\"pc\":";
    methods::put_script_str(cfg, pos_color);
    cfg += ",\"nc\":";
    methods::put_script_str(cfg, neg_color);
    cfg += '}';
    return cfg;
}

std::string stacked(std::string page, std::string_view feature, std::string_view cfg, std::string_view script) {
    return insert_overlay(std::move(page), LABEL_STACK_JS, feature, cfg, script);
}

}  // namespace

std::string apply_value_labels(std::string page, std::int32_t decimals, std::string_view color) {
    return stacked(std::move(page), "value_labels", decimals_and_colour(decimals, color), VALUE_LABELS_JS);
}

std::string apply_delta_labels(std::string page, std::string_view pos_color, std::string_view neg_color) {
    return stacked(std::move(page), "delta_labels", two_colours(pos_color, neg_color), DELTA_LABELS_JS);
}

std::string apply_pct_of_total(std::string page, std::int32_t decimals, std::string_view color) {
    return stacked(std::move(page), "pct_of_total", decimals_and_colour(decimals, color), PCT_OF_TOTAL_JS);
}

std::string apply_diff_from_mean(std::string page, std::string_view pos_color, std::string_view neg_color) {
    return stacked(std::move(page), "diff_from_mean", two_colours(pos_color, neg_color), DIFF_FROM_MEAN_JS);
}

std::string apply_rank_badges(std::string page, std::uint64_t top_n, std::string_view color) {
    std::string cfg = "{\"n\":";
    kit::put_uint(cfg, top_n == 0 ? 1 : top_n);
    cfg += ",\"c\":";
    methods::put_script_str(cfg, color);
    cfg += '}';
    return stacked(std::move(page), "rank_badges", cfg, RANK_BADGES_JS);
}

std::string apply_rank_labels(std::string page, bool ascending) {
    return insert_overlay(std::move(page), {}, "rank_labels", ascending ? "{\"asc\":true}" : "{\"asc\":false}",
                          RANK_LABELS_JS);
}

std::string apply_error_bars(std::string page, std::string_view color, double margin) {
    std::string cfg = "{\"m\":";
    methods::put_num(cfg, std::fabs(margin));
    cfg += ",\"c\":";
    methods::put_script_str(cfg, color);
    cfg += '}';
    return stacked(std::move(page), "error_bars", cfg, ERROR_BARS_JS);
}

std::string apply_box_annotate(std::string page, std::string_view color) {
    std::string cfg = "{\"c\":";
    methods::put_script_str(cfg, color);
    cfg += '}';
    return insert_overlay(std::move(page), {}, "box_annotate", cfg, BOX_ANNOTATE_JS);
}

}  // namespace tarn::apply
