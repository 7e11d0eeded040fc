/*
 * Turns a request's labels and values into a finished map page. `build_choropleth` moves both
 * lists out of the request and passes them to `render`, which writes the base map first and the
 * matched countries after it, since SVG paints later elements on top. The position of a label
 * links its value, its default tooltip and the `data-idx` of its paths.
 */
#include "services/plot/map/choropleth.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/map/map_svg.h"
#include "services/plot/map/world_data.h"
#include "services/plot/post_pass/post_pass.h"

namespace tarn::map::choropleth {

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The component 255 × c truncated toward zero.
void put_component(std::string& out, double c) { kit::put_int(out, static_cast<std::int64_t>(255.0 * c)); }

std::string render(const std::vector<std::string>& labels, const std::vector<double>& values, std::string_view title,
                   const chart_input::ChartOpts& opts) {
    // Labels and values pair up by position; the longer list's surplus is not drawn.
    const std::size_t n = std::min(labels.size(), values.size());
    std::vector<hover::HoverSlot> slots = opts.hj();
    if (slots.empty()) slots = value_slots(labels, values, n);
    const std::int32_t width = opts.width.value_or(1200);
    const std::int32_t height = opts.height.value_or(600);
    const double largest = simd_ops::find_minmax(values).max;
    const double top = largest > 1.0 ? largest : 1.0;  // also when the largest is not a number

    std::vector<const world_data::CountryShape*> matched(n);
    for (std::size_t i = 0; i < n; ++i) matched[i] = world_data::lookup_country(labels[i]);

    std::string svg;
    svg.reserve(reserve_bytes(n, matched));
    open_svg(svg, width, height, "#0f0f1e");
    const std::shared_ptr<const RingTexts> texts = ring_texts(width, height);
    put_base_map(svg, *texts, "#1a1a2e");
    for (std::size_t i = 0; i < n; ++i) {
        // An unmatched label draws nothing but still uses up its index, so the indices after it
        // keep pointing at their own tooltips.
        if (matched[i] == nullptr) continue;
        const std::string colour = scale_colour(values[i], top);
        for (const std::string& ring : texts->of(*matched[i])) {
            svg += R"(<path d=")";
            svg += ring;
            svg += R"(" fill=")";
            svg += colour;
            // The `~` delimiter is needed because the text holds `)"` after 0.3, which would end a
            // plain raw string.
            svg += R"~(" fill-opacity="0.85" stroke="rgba(255,255,255,0.3)" stroke-width="0.5" data-idx=")~";
            kit::put_uint(svg, i);
            svg += R"("/>)";
        }
    }
    svg += "</svg>";
    return hover::build_chart_html(title, svg, hover::slots_to_json(slots));
}

}  // namespace

std::string scale_colour(double value, double top) {
    // A value or top that is not a number (NumPy arrays reach here unread)
    // counts as the bottom of the scale.
    const double t = value / top;
    // The test on t comes first because clamping leaves NaN as it is, and converting NaN to an
    // integer is undefined. With value 5 and top 20, t is 0.25 and s is 0.5, which gives
    // "rgb(0,127,127)"; t of 0.5 gives "rgb(127,255,0)".
    const double s = 2.0 * (t >= 0.0 ? clamp01(t) : 0.0);
    std::string out = "rgb(";
    put_component(out, clamp01(s - 0.5));
    out += ',';
    put_component(out, clamp01(1.0 - std::fabs(s - 1.0)));
    out += ',';
    put_component(out, clamp01(1.0 - s));
    out += ')';
    return out;
}

html::Page build_choropleth(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // The lists are moved, not copied, so the request no longer holds them afterwards.
        const std::vector<std::string> labels = args.labels ? std::move(*args.labels) : std::vector<std::string>{};
        const std::vector<double> values = args.values ? std::move(*args.values) : std::vector<double>{};
        if (labels.empty() || values.empty()) return html::finished(std::string{}, opts);
        return html::finished(render(labels, values, title, opts), opts);
    } catch (...) {
        return html::failed("choropleth");
    }
}

}  // namespace tarn::map::choropleth
