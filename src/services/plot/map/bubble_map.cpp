/*
 * Draws the world map as SVG, paints the countries named by the labels over it and wraps the
 * picture into a page with its tooltips. Labels and values pair up by index as far as the shorter
 * list goes. The values have no effect on the drawing and travel in the hover slots. The base map
 * and the painted countries use the same ring texts, made for the picture's size, so their
 * outlines coincide.
 */
#include "services/plot/map/bubble_map.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/map/map_svg.h"
#include "services/plot/map/world_data.h"
#include "services/plot/post_pass/post_pass.h"

namespace tarn::map::bubble_map {

namespace {

// The label palette, taken by label index modulo 12.
// clang-format off
constexpr std::string_view PALETTE[] = {
    "rgb(99,102,241)", "rgb(244,63,94)",  "rgb(16,185,129)", "rgb(245,158,11)",
    "rgb(139,92,246)", "rgb(6,182,212)",  "rgb(236,72,153)", "rgb(132,204,22)",
    "rgb(239,68,68)",  "rgb(20,184,166)", "rgb(129,140,248)", "rgb(251,113,133)",
};
// clang-format on

std::string render(const std::vector<std::string>& labels, const std::vector<double>& values, std::string_view title,
                   const chart_input::ChartOpts& opts) {
    const std::size_t n = std::min(labels.size(), values.size());
    std::vector<hover::HoverSlot> slots = opts.hj();
    // Slots given in the options win; labels and values fill them in only when there are none.
    if (slots.empty()) slots = value_slots(labels, values, n);
    const std::int32_t width = opts.width.value_or(1200);
    const std::int32_t height = opts.height.value_or(600);

    std::vector<const world_data::CountryShape*> matched(n);
    // Null marks a label that names no known country; the drawing loop skips it.
    for (std::size_t i = 0; i < n; ++i) matched[i] = world_data::lookup_country(labels[i]);

    std::string svg;
    svg.reserve(reserve_bytes(n, matched));
    open_svg(svg, width, height, "#0d1117");
    // Held for the whole drawing, since the loop below reads the ring strings by reference.
    const std::shared_ptr<const RingTexts> texts = ring_texts(width, height);
    // Must come before the coloured rings: SVG paints later elements over earlier ones, so the
    // base map would otherwise cover them.
    put_base_map(svg, *texts, "#151b23");
    for (std::size_t j = 0; j < n; ++j) {
        if (matched[j] == nullptr) continue;
        // Chosen by the label's index, counting unmatched labels too: index 13 takes entry 1,
        // `rgb(244,63,94)`.
        const std::string_view colour = PALETTE[j % std::size(PALETTE)];
        for (const std::string& ring : texts->of(*matched[j])) {
            svg += R"(<path d=")";
            svg += ring;
            svg += R"(" fill=")";
            svg += colour;
            svg += R"(" fill-opacity="0.7" stroke=")";
            svg += colour;
            svg += R"(" stroke-width="0.8" data-idx=")";
            // The label's index again and not a count of drawn countries, so an unmatched label
            // leaves a gap without shifting the numbers after it. The rings of one country share
            // the number.
            kit::put_uint(svg, j);
            svg += R"("/>)";
        }
        const auto [ax, ay] = code_anchor(*matched[j]);
        svg += R"(<text x=")";
        // Scales map units to pixels: an anchor at half the map's width lands at 600 in a picture
        // 1200 wide.
        kit::put_fixed0(svg, ax / world_data::MAP_WIDTH * static_cast<float>(width));
        svg += R"(" y=")";
        kit::put_fixed0(svg, ay / world_data::MAP_HEIGHT * static_cast<float>(height));
        svg += R"(" fill="white" font-size="8" text-anchor="middle" dominant-baseline="middle">)";
        svg += matched[j]->id;
        svg += "</text>";
    }
    svg += "</svg>";
    return hover::build_chart_html(title, svg, hover::slots_to_json(slots));
}

}  // namespace

svg_parser::Point code_anchor(const svg_parser::CountryShape& shape) {
    const svg_parser::Ring* widest = nullptr;
    for (const auto& ring : shape.polygons)
        if (widest == nullptr || ring.size() > widest->size()) widest = &ring;
    // The second test covers a shape whose rings are all empty, where the mean would divide by
    // zero.
    if (widest == nullptr || widest->empty()) return {0.0f, 0.0f};
    double sx = 0, sy = 0;
    for (const auto& [x, y] : *widest) {
        sx += x;
        sy += y;
    }
    const double count = static_cast<double>(widest->size());
    return {static_cast<float>(sx / count), static_cast<float>(sy / count)};
}

html::Page build_bubble_map(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // Moved out of the request, whose own lists must not be read after this; `render` needs
        // just the title and options from it.
        const std::vector<std::string> labels = args.labels ? std::move(*args.labels) : std::vector<std::string>{};
        const std::vector<double> values = args.values ? std::move(*args.values) : std::vector<double>{};
        // Without labels or values the page text is empty. Labels that match no country still get
        // the bare base map.
        if (labels.empty() || values.empty()) return html::finished(std::string{}, opts);
        return html::finished(render(labels, values, title, opts), opts);
    } catch (...) {
        return html::failed("bubble map");
    }
}

}  // namespace tarn::map::bubble_map
