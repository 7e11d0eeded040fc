/*
 * Adds shaded bands to a page, each made of a fixed browser script and a configuration holding
 * that call's numbers and colour. Every band follows the same path: the script is built once into
 * a static, the configuration is written with its opacity clamped, and the overlay kit inserts
 * both under the band's feature name. The interquartile and percentile bands share one script body
 * and differ by a flag set in front of it. Where both page types are supported, the overloads
 * forward to one template.
 */
#include "services/plot/apply/overlay_bands.h"

#include <algorithm>
#include <utility>

#include "services/plot/apply/overlay_kit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/overlay_fill_between_js.inc"
#include "services/plot/apply/scripts/overlay_highlight_range_js.inc"
#include "services/plot/apply/scripts/overlay_quantile_band_js.inc"
#include "services/plot/apply/scripts/overlay_ref_band_js.inc"
#include "services/plot/apply/scripts/overlay_rolling_std_band_js.inc"
#include "services/plot/apply/scripts/overlay_sigma_bands_js.inc"

using overlay::clamp_unit;
using overlay::Config;

}  // namespace

// Only the opacity is bounded. `low` and `high` are passed on as given, neither swapped nor
// compared, so their order reaches the script unchanged.
std::string apply_reference_band(std::string page, std::string_view color, double low, double high, double opacity) {
    // The script is the same for every call, so it is kept after the first one; values that vary
    // belong in the configuration below, since anything put in here would stay fixed at the first
    // call's value.
    static const std::string SCRIPT = overlay::page_script("ref_band", OVERLAY_REF_BAND_JS);
    const std::string cfg =
        Config(true).num("lo", low).num("hi", high).text("c", color).num("op", clamp_unit(opacity)).done();
    return overlay::add(std::move(page), "ref_band", cfg, SCRIPT);
}

// The bounds are bar indices and go through `count` as unsigned integers, not through `num`. They
// are not checked here against each other or against the number of bars.
template <class P>
P apply_highlight_range_on(P page, std::uint64_t low, std::uint64_t high, std::string_view color, double opacity) {
    static const std::string SCRIPT = overlay::page_script("highlight_range", OVERLAY_HIGHLIGHT_RANGE_JS);
    const std::string cfg =
        Config(true).count("lo", low).count("hi", high).text("c", color).num("op", clamp_unit(opacity)).done();
    return overlay::add(std::move(page), "highlight_range", cfg, SCRIPT);
}

// The page is taken by value and moved at each step, so forwarding does not copy its text.
std::string apply_highlight_range(std::string page, std::uint64_t low, std::uint64_t high, std::string_view color,
                                  double opacity) {
    return apply_highlight_range_on(std::move(page), low, high, color, opacity);
}
html::Page apply_highlight_range(html::Page page, std::uint64_t low, std::uint64_t high, std::string_view color,
                                 double opacity) {
    return apply_highlight_range_on(std::move(page), low, high, color, opacity);
}

// `n` is the number of deviations and is written without a bound, fractions included.
std::string apply_sigma_bands(std::string page, std::string_view color, double n, double opacity) {
    static const std::string SCRIPT = overlay::page_script("sigma_bands", OVERLAY_SIGMA_BANDS_JS);
    const std::string cfg = Config(true).num("n", n).text("c", color).num("op", clamp_unit(opacity)).done();
    return overlay::add(std::move(page), "sigma_bands", cfg, SCRIPT);
}

// The configuration carries no `lo` or `hi`, unlike the percentile band's. The shared script body
// must therefore not depend on them while PCT is false.
template <class P>
P apply_iqr_band_on(P page, std::string_view color, double opacity) {
    // The flag has to stand before the body: a `var` read ahead of its assignment is undefined in
    // JavaScript. The conversion to std::string is what makes `+` join the two texts.
    static const std::string SCRIPT =
        overlay::page_script("iqr_band", "var PCT=false;" + std::string(OVERLAY_QUANTILE_BAND_JS));
    const std::string cfg = Config(true).text("c", color).num("op", clamp_unit(opacity)).done();
    return overlay::add(std::move(page), "iqr_band", cfg, SCRIPT);
}

std::string apply_iqr_band(std::string page, std::string_view color, double opacity) {
    return apply_iqr_band_on(std::move(page), color, opacity);
}
html::Page apply_iqr_band(html::Page page, std::string_view color, double opacity) {
    return apply_iqr_band_on(std::move(page), color, opacity);
}

// The same script body as the interquartile band, with the flag set to true, so an edit to that
// body changes both bands.
template <class P>
P apply_percentile_band_on(P page, std::string_view color, double low_pct, double high_pct, double opacity) {
    static const std::string SCRIPT =
        overlay::page_script("percentile_band", "var PCT=true;" + std::string(OVERLAY_QUANTILE_BAND_JS));
    // Each percentile is clamped on its own: -5 and 120 become 0 and 100, while 90 and 10 stay in
    // that order.
    const std::string cfg = Config(true)
                                .num("lo", overlay::clamp_percent(low_pct))
                                .num("hi", overlay::clamp_percent(high_pct))
                                .text("c", color)
                                .num("op", clamp_unit(opacity))
                                .done();
    return overlay::add(std::move(page), "percentile_band", cfg, SCRIPT);
}

std::string apply_percentile_band(std::string page, std::string_view color, double low_pct, double high_pct,
                                  double opacity) {
    return apply_percentile_band_on(std::move(page), color, low_pct, high_pct, opacity);
}
html::Page apply_percentile_band(html::Page page, std::string_view color, double low_pct, double high_pct,
                                 double opacity) {
    return apply_percentile_band_on(std::move(page), color, low_pct, high_pct, opacity);
}

// The window has a lower bound only; one longer than the series is passed on as it is.
template <class P>
P apply_rolling_std_band_on(P page, std::uint64_t window, std::string_view color, double opacity) {
    static const std::string SCRIPT = overlay::page_script("rolling_std_band", OVERLAY_ROLLING_STD_BAND_JS);
    // The type is spelled out for std::max because the literal 1 is an int, and deduction would
    // fail on two different types.
    const std::string cfg = Config(true)
                                .count("w", std::max<std::uint64_t>(window, 1))
                                .text("c", color)
                                .num("op", clamp_unit(opacity))
                                .done();
    return overlay::add(std::move(page), "rolling_std_band", cfg, SCRIPT);
}

std::string apply_rolling_std_band(std::string page, std::uint64_t window, std::string_view color, double opacity) {
    return apply_rolling_std_band_on(std::move(page), window, color, opacity);
}
html::Page apply_rolling_std_band(html::Page page, std::uint64_t window, std::string_view color, double opacity) {
    return apply_rolling_std_band_on(std::move(page), window, color, opacity);
}

// Takes no bounds at all: only colour and opacity are configurable, and the region itself is left
// to the script.
template <class P>
P apply_fill_between_on(P page, std::string_view color, double opacity) {
    static const std::string SCRIPT = overlay::page_script("fill_between", OVERLAY_FILL_BETWEEN_JS);
    const std::string cfg = Config(true).text("c", color).num("op", clamp_unit(opacity)).done();
    return overlay::add(std::move(page), "fill_between", cfg, SCRIPT);
}

std::string apply_fill_between(std::string page, std::string_view color, double opacity) {
    return apply_fill_between_on(std::move(page), color, opacity);
}
// Instantiates the template for the other page type, with its own static copy of the script.
html::Page apply_fill_between(html::Page page, std::string_view color, double opacity) {
    return apply_fill_between_on(std::move(page), color, opacity);
}

}  // namespace tarn::apply
