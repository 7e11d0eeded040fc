/*
 * Adds computed lines, such as averages, trends and forecasts, to a finished page. The C++ side
 * computes no points: it brings the arguments into range, writes them into a configuration and
 * adds a fixed script that does the arithmetic in the browser. Methods offered for both a string
 * and an html::Page share one template, while the rolling median and the trendline take only a
 * string. The moving average and the rolling median run the same script body, told apart by a flag
 * placed before it.
 */
#include "services/plot/apply/overlay_moving.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "services/plot/apply/overlay_kit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/overlay_cumulative_line_js.inc"
#include "services/plot/apply/scripts/overlay_forecast_line_js.inc"
#include "services/plot/apply/scripts/overlay_moving_js.inc"
#include "services/plot/apply/scripts/overlay_scatter_regression_js.inc"
#include "services/plot/apply/scripts/overlay_trendline_js.inc"

using overlay::Config;

// Turns 0 into 1 and leaves other counts alone, so 7 stays 7. It guards windows and forecast
// lengths, where 0 would mean an average over no values or a forecast with no points. The template
// argument is spelled out because the literal 1 is an int and std::max could not deduce one common
// type.
std::uint64_t at_least_one(std::uint64_t n) { return std::max<std::uint64_t>(n, 1); }

}  // namespace

template <class P>
P apply_moving_average_on(P page, std::uint64_t window, std::string_view color) {
    // The flag must come before the body that reads it. Each instantiation builds this text once,
    // so the window and the colour stay in the configuration, where they can differ from call to
    // call.
    static const std::string SCRIPT =
        overlay::page_script("moving_avg", "var MEDIAN=false;" + std::string(OVERLAY_MOVING_JS));
    const std::string cfg = Config(true).count("w", at_least_one(window)).text("c", color).done();
    return overlay::add(std::move(page), "moving_avg", cfg, SCRIPT);
}

std::string apply_moving_average(std::string page, std::uint64_t window, std::string_view color) {
    return apply_moving_average_on(std::move(page), window, color);
}
html::Page apply_moving_average(html::Page page, std::uint64_t window, std::string_view color) {
    return apply_moving_average_on(std::move(page), window, color);
}

std::string apply_rolling_median(std::string page, std::uint64_t window, std::string_view color) {
    // An edit to the shared body changes the moving average too; only the flag's value and the
    // feature name belong to the median.
    static const std::string SCRIPT =
        overlay::page_script("rolling_median", "var MEDIAN=true;" + std::string(OVERLAY_MOVING_JS));
    const std::string cfg = Config(true).count("w", at_least_one(window)).text("c", color).done();
    return overlay::add(std::move(page), "rolling_median", cfg, SCRIPT);
}

template <class P>
P apply_cumulative_line_on(P page, std::string_view color) {
    static const std::string SCRIPT = overlay::page_script("cumulative_line", OVERLAY_CUMULATIVE_LINE_JS);
    return overlay::add(std::move(page), "cumulative_line", Config(true).text("c", color).done(), SCRIPT);
}

std::string apply_cumulative_line(std::string page, std::string_view color) {
    return apply_cumulative_line_on(std::move(page), color);
}
html::Page apply_cumulative_line(html::Page page, std::string_view color) {
    return apply_cumulative_line_on(std::move(page), color);
}

std::string apply_trendline(std::string page, std::string_view color, double width) {
    static const std::string SCRIPT = overlay::page_script("trendline", OVERLAY_TRENDLINE_JS);
    // The width is written as the caller gave it.
    return overlay::add(std::move(page), "trendline", Config(true).text("c", color).num("w", width).done(), SCRIPT);
}

template <class P>
P apply_scatter_regression_on(P page, std::string_view color, double width) {
    static const std::string SCRIPT = overlay::page_script("scatter_regression", OVERLAY_SCATTER_REGRESSION_JS);
    // NaN needs its own test because every ordered comparison with it is false, so width < 0.5
    // alone would let it through. Widths of 0.2, -1 and NaN all become 0.5, and 3 stays 3.
    const double w = std::isnan(width) || width < 0.5 ? 0.5 : width;
    return overlay::add(std::move(page), "scatter_regression", Config(true).text("c", color).num("w", w).done(),
                        SCRIPT);
}

std::string apply_scatter_regression(std::string page, std::string_view color, double width) {
    return apply_scatter_regression_on(std::move(page), color, width);
}
html::Page apply_scatter_regression(html::Page page, std::string_view color, double width) {
    return apply_scatter_regression_on(std::move(page), color, width);
}

template <class P>
P apply_forecast_line_on(P page, std::uint64_t periods, std::string_view color) {
    static const std::string SCRIPT = overlay::page_script("forecast_line", OVERLAY_FORECAST_LINE_JS);
    // Asking for 0 periods writes 1, so the forecast reaches at least one step past the last mark.
    const std::string cfg = Config(true).count("n", at_least_one(periods)).text("c", color).done();
    return overlay::add(std::move(page), "forecast_line", cfg, SCRIPT);
}

std::string apply_forecast_line(std::string page, std::uint64_t periods, std::string_view color) {
    return apply_forecast_line_on(std::move(page), periods, color);
}
html::Page apply_forecast_line(html::Page page, std::uint64_t periods, std::string_view color) {
    return apply_forecast_line_on(std::move(page), periods, color);
}

}  // namespace tarn::apply
