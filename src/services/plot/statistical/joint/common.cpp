/*
 * Builds the JSON requests for the panels of a joint chart and wraps a finished panel page for the
 * grid. A marginal panel runs from build_region through region_request to the builder the chart
 * registry returns, while centre_request only writes the text of its request. Lookups go through
 * member, so a repeated key resolves to its last entry. The functions keep no state between calls.
 */
#include "services/plot/statistical/joint/common.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/common/palette.h"

namespace tarn::joint::common {

// Walks backwards so that the last of repeated keys wins: {"x": 1, "x": 2} gives 2. The pointer
// leads into the request itself and is usable only while that object lives unchanged; an absent
// key gives null.
const json::Value* member(const json::Object& request, std::string_view key) {
    for (auto it = request.rbegin(); it != request.rend(); ++it) {
        if (it->first == key) return &it->second;
    }
    return nullptr;
}

std::vector<double> axis_values(const json::Object& request, std::string_view key, std::string_view fallback) {
    const json::Value* list = member(request, key);
    // A key that is present but holds something other than an array also gives way to the
    // fallback. An empty array does not: it is kept and gives an empty result.
    if (list == nullptr || !list->is_array()) list = member(request, fallback);
    std::vector<double> out;
    if (list == nullptr || !list->is_array()) return out;
    out.reserve(list->as_array().size());
    for (const json::Value& v : list->as_array()) {
        // Strings and booleans are dropped without a placeholder, so later numbers move up: [1,
        // "a", null, 4] gives 1, 0, 4. Positions in the result therefore need not match positions
        // in the request.
        const json::Kind k = v.kind();
        if (k == json::Kind::UInt || k == json::Kind::Int || k == json::Kind::Double) out.push_back(v.as_double());
        // A missing value inside a list of numbers reads as 0, as every
        // request field reads it.
        else if (k == json::Kind::Null) out.push_back(0.0);
    }
    return out;
}

std::string centre_request(const json::Object& request, std::optional<std::string_view> panel_variant,
                           const std::vector<double>& xs, std::int64_t cw, std::int64_t ch) {
    json::Object centre;
    centre.reserve(request.size() + 4);
    bool has_values = false;
    for (const json::Member& m : request) {
        // The variant, size and title are appended again below, so copying them here would leave
        // two entries under one key. Without a panel variant the centre request names no variant
        // at all.
        if (m.first == "marginal" || m.first == "marginal_variant" || m.first == "panel_variant" ||
            m.first == "variant" || m.first == "width" || m.first == "height" || m.first == "title") {
            continue;
        }
        // Presence alone counts: a "values" member that is null or empty still keeps the x numbers
        // from being filled in.
        if (m.first == "values") has_values = true;
        centre.push_back(m);
    }
    if (panel_variant) centre.emplace_back("variant", std::string(*panel_variant));
    if (!has_values && !xs.empty()) {
        json::Array numbers;
        numbers.reserve(xs.size());
        for (double v : xs) numbers.emplace_back(v);
        centre.emplace_back("values", std::move(numbers));
    }
    centre.emplace_back("width", cw);
    centre.emplace_back("height", ch);
    centre.emplace_back("title", "");
    std::string text;
    json::write_sorted(text, json::Value(std::move(centre)));
    return text;
}

// Each value gets a matching entry in every parallel list, so labels, categories and sizes have
// the length of the numbers. Labels count from 1, and all values share the one category "Series".
std::string region_request(std::string_view variant, std::span<const double> values, std::int64_t length,
                           std::string_view colorscale, const json::Value& palette, std::int64_t bins,
                           const json::Value& colour) {
    const std::size_t n = values.size();
    json::Array numbers;
    json::Array labels;
    json::Array categories;
    json::Array sizes;
    numbers.reserve(n);
    labels.reserve(n);
    categories.reserve(n);
    sizes.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        numbers.emplace_back(values[k]);
        labels.emplace_back(std::to_string(k + 1));
        categories.emplace_back("Series");
        // The size is the magnitude held between 1 and 60: -80 gives 60, 0.2 gives 1 and 3 stays
        // 3.
        sizes.emplace_back(std::clamp(std::abs(values[k]), 1.0, 60.0));
    }
    json::Object request;
    request.emplace_back("title", "");
    // The numbers are copied for the three flat keys and moved only into "series", their last use;
    // moving them earlier would leave the later keys without data. The labels follow the same
    // order.
    request.emplace_back("values", numbers);
    request.emplace_back("x", numbers);
    request.emplace_back("y", numbers);
    request.emplace_back("labels", labels);
    request.emplace_back("words", std::move(labels));
    request.emplace_back("categories", std::move(categories));
    // A list of lists, here with a single inner list that holds all the numbers.
    request.emplace_back("series", json::Array{json::Value(std::move(numbers))});
    request.emplace_back("sizes", std::move(sizes));
    request.emplace_back("width", length);
    request.emplace_back("height", std::int64_t{130});
    request.emplace_back("colorscale", std::string(colorscale));
    request.emplace_back("palette", palette);
    request.emplace_back("bins", bins);
    request.emplace_back("color_hex", colour);
    if (!variant.empty()) request.emplace_back("variant", std::string(variant));
    std::string text;
    json::write_sorted(text, json::Value(std::move(request)));
    return text;
}

std::string build_region(std::string_view family, std::string_view variant, std::span<const double> values,
                         std::int64_t length, std::string_view colorscale, const json::Value& palette,
                         std::int64_t bins, const json::Value& colour) {
    // Bars in a marginal panel show how the values fall, as a histogram's
    // do: a bar per value would name every row under the panel, far more
    // names than it holds, and a legend of them would list every row.
    const bool bars = family == "bar" || family == "hbar";
    // Both bar words look up the histogram builder; any other family word is looked up as given. A
    // null builder ends the call with empty text before a request is written.
    const chart_registry::ChartBuilder builder = chart_registry::dispatch(bars ? "histogram" : family);
    if (builder == nullptr) return {};
    if (bars) {
        // One series: its bars in one colour, the caller's, else the first
        // of the palette.
        json::Value one = colour;
        // The caller's colour comes first. The palette's front entry may itself be null, which is
        // why the next line tests again before it falls back to colour 0 of an empty palette.
        if (one.is_null() && palette.is_array() && !palette.as_array().empty()) one = palette.as_array().front();
        if (one.is_null()) one = json::Value(std::uint64_t{tarn::common::palette_color({}, 0)});
        // The variant passed in belongs to the bar family, so it is left out and the histogram
        // request names none.
        return html::page_text(builder, region_request({}, values, length, colorscale, palette, bins, one));
    }
    return html::page_text(builder, region_request(variant, values, length, colorscale, palette, bins, colour));
}

std::string cell_iframe(std::int64_t w, std::int64_t h, std::string_view page) {
    std::string out;
    // Room for the page, a quarter more for escapes and 160 for the tag: a page of 4000 bytes
    // reserves 5160. This is only an estimate, and a page with more escapes makes the string grow.
    out.reserve(page.size() + page.size() / 4 + 160);
    out += "<iframe style=\"width:";
    kit::put_int(out, w);
    out += "px;height:";
    kit::put_int(out, h);
    out += "px;border:0;background:transparent;display:block\" loading=\"lazy\" srcdoc=\"";
    // The page sits inside a double-quoted attribute, so a raw quote in it would end srcdoc early
    // and cut the panel off.
    kit::escape_xml(out, page);
    out += "\"></iframe>";
    return out;
}

}  // namespace tarn::joint::common
