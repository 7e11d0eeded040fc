// Frozen: src/services/plot/utils/plot_chart.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include "services/plot/utils/plot_chart.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "kit/json.h"
#include "kit/numfmt.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/sanitize.h"
#include "services/plot/default/line/build.h"
#include "services/plot/statistical/chart_registry.h"

namespace tarn::oracle::path::utils {
using namespace ::tarn::utils;
namespace {

constexpr std::uint32_t DEFAULT_COLOUR = 0x636efa;
constexpr std::string_view LINE_BUILDER = "build_line_chart";
constexpr std::string_view SCATTER_BUILDER = "build_scatter_chart";

// The request as read; absent and null are the same.
struct In {
    std::vector<double> x;
    std::optional<std::vector<double>> y;
    std::optional<std::string> kind;
    std::string title;
    std::uint32_t color_hex = DEFAULT_COLOUR;
    std::int32_t width = 900;
    std::int32_t height = 480;
    std::string x_label;
    std::string y_label;
    bool gridlines = false;
    std::optional<std::vector<std::uint32_t>> palette;
    std::optional<std::string> background;
    bool show_points = true;
};

// Typed conversions: each answers false on a value of the wrong form.
bool read_numbers(const json::Value& v, std::vector<double>& out) {
    if (!v.is_array()) return false;
    out.clear();
    out.reserve(v.as_array().size());
    for (const json::Value& e : v.as_array()) {
        if (!e.is_number()) return false;
        out.push_back(e.as_double());
    }
    return true;
}

// A whole number written without a fraction or exponent, inside [lo, hi].
bool read_whole(const json::Value& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (v.kind() == json::Kind::UInt) {
        const std::uint64_t u = std::get<std::uint64_t>(v.v);
        if (u > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.kind() == json::Kind::Int) {
        const std::int64_t i = std::get<std::int64_t>(v.v);
        if (i < lo || i > hi) return false;
        out = i;
        return true;
    }
    return false;
}

bool read_i32(const json::Value& v, std::int32_t& out) {
    std::int64_t w = 0;
    if (!read_whole(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), w)) {
        return false;
    }
    out = static_cast<std::int32_t>(w);
    return true;
}

bool read_u32(const json::Value& v, std::uint32_t& out) {
    std::int64_t w = 0;
    if (!read_whole(v, 0, std::numeric_limits<std::uint32_t>::max(), w)) return false;
    out = static_cast<std::uint32_t>(w);
    return true;
}

bool read_text(const json::Value& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.as_string();
    return true;
}

bool read_flag(const json::Value& v, bool& out) {
    if (!v.is_bool()) return false;
    out = v.as_bool();
    return true;
}

bool read_member(In& in, std::string_view key, const json::Value& v) {
    if (key == "x") return read_numbers(v, in.x);
    if (key == "y") return read_numbers(v, in.y.emplace());
    if (key == "kind") return read_text(v, in.kind.emplace());
    if (key == "title") return read_text(v, in.title);
    if (key == "color_hex") return read_u32(v, in.color_hex);
    if (key == "width") return read_i32(v, in.width);
    if (key == "height") return read_i32(v, in.height);
    if (key == "x_label") return read_text(v, in.x_label);
    if (key == "y_label") return read_text(v, in.y_label);
    if (key == "gridlines") return read_flag(v, in.gridlines);
    if (key == "show_points") return read_flag(v, in.show_points);
    if (key == "background") return read_text(v, in.background.emplace());
    if (key == "palette") {
        if (!v.is_array()) return false;
        std::vector<std::uint32_t>& colours = in.palette.emplace();
        for (const json::Value& e : v.as_array()) {
            if (!read_u32(e, colours.emplace_back())) return false;
        }
        return true;
    }
    return true;  // not one of ours: skipped whatever its value
}

constexpr std::string_view KEYS[] = {"background", "color_hex",   "gridlines", "height", "kind",
                                     "palette",    "show_points", "title",     "width",  "x",
                                     "x_label",    "y",           "y_label"};

// The request, or the empty one when it does not read (no message).
In read_request(std::string_view text) {
    const std::string clean = chart_input::sanitize_non_finite_json(text);
    const std::optional<json::Value> doc = json::parse(clean);
    if (!doc || !doc->is_object()) return {};
    In in;
    std::vector<std::string_view> seen;
    for (const auto& [key, value] : doc->as_object()) {
        const bool known = std::find(std::begin(KEYS), std::end(KEYS), key) != std::end(KEYS);
        if (known) {
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) return {};
            seen.push_back(key);
        }
        if (value.is_null()) continue;
        if (!read_member(in, key, value)) return {};
    }
    return in;
}

json::Value numbers(const std::vector<double>& list) {
    json::Array a;
    a.reserve(list.size());
    for (double v : list) a.emplace_back(v);
    return a;
}

// The standard chart request for the chosen builder, every member written
// (defaults included), in ascending byte order of the keys.
std::string forwarded(const In& in, bool scatter) {
    json::Object out;
    json::Value palette;
    if (in.palette) {
        json::Array colours;
        for (std::uint32_t c : *in.palette) colours.emplace_back(static_cast<std::uint64_t>(c));
        palette = std::move(colours);
    }
    out.emplace_back("background", in.background ? json::Value(*in.background) : json::Value());
    out.emplace_back("color_hex", static_cast<std::uint64_t>(in.color_hex));
    out.emplace_back("gridlines", in.gridlines);
    out.emplace_back("height", static_cast<std::int64_t>(in.height));
    if (!scatter) {
        // No y: the x values drawn over their positions; otherwise the y
        // values over the x values as labels (the two lists keep their lengths).
        json::Array labels;
        labels.reserve(in.x.size());
        for (std::size_t i = 0; i < in.x.size(); ++i) {
            std::string label;
            if (in.y) {
                kit::put_shortest(label, in.x[i]);
            } else {
                kit::put_uint(label, i);
            }
            labels.emplace_back(std::move(label));
        }
        out.emplace_back("labels", std::move(labels));
    }
    out.emplace_back("palette", std::move(palette));
    if (!scatter) out.emplace_back("show_points", in.show_points);
    out.emplace_back("title", in.title);
    if (!scatter) out.emplace_back("values", numbers(in.y ? *in.y : in.x));
    out.emplace_back("width", static_cast<std::int64_t>(in.width));
    if (scatter) out.emplace_back("x", numbers(in.x));
    out.emplace_back("x_label", in.x_label);
    if (scatter) out.emplace_back("y", numbers(*in.y));
    out.emplace_back("y_label", in.y_label);
    return json::to_string(json::Value(std::move(out)));
}

}  // namespace

std::string plot_chart(std::string_view request) {
    const In in = read_request(request);
    if (in.y && in.kind && *in.kind == "scatter") {
        if (const chart_registry::ChartBuilder scatter = chart_registry::function_body(SCATTER_BUILDER)) {
            return scatter(forwarded(in, true));
        }
        // A library built without the scatter family: the same points as the
        // line chart of y over the x labels, and a line that says why.
        std::fputs("tarnwick: plot_chart: no scatter chart builder in this library, drawing a line chart\n", stderr);
    }
    return line::build_line_chart(forwarded(in, false));
}

}  // namespace tarn::oracle::path::utils
