/*
 * Composes a joint chart page: a centre chart of x against y, a marginal chart of x above it and
 * one of y to its right. The request is parsed into an object, each chart is rendered as a page of
 * its own by its family's builder, and the pages are set as iframes into a CSS grid. The right
 * marginal is rendered lying down like the top one and then turned. Title, variant names and
 * colour scale are views into the parsed object, which therefore has to outlive the whole build.
 */
#include "services/plot/statistical/joint/basic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "kit/json.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/joint/common.h"
#include "services/plot/statistical/joint/variant.h"

namespace tarn::joint::basic {
namespace {

constexpr std::int64_t MARGIN = 130;  // thickness of a marginal panel

// The right panel is the top one turned a quarter round: its texts turn
// back to read level, all but the value axis's numbers, which then run along
// that axis as its ticks do (turned back, each would take its width where
// the ticks leave room for its height only).
const std::string& right_style() {
    // Built on the first call and shared by later ones. The fill-box setting makes each text turn
    // about its own centre rather than the picture's origin, and !important lets the rule win over
    // a transform the text already carries.
    static const std::string style = [] {
        std::string out = "<style>svg text:not(.tw-yt){transform-box:fill-box;transform-origin:center;transform:";
        tarn::common::put_rotate_style(out, 90, tarn::common::TurnNumber::Int);
        out += " !important}</style>";
        return out;
    }();
    return style;
}

// A histogram's counts along that axis, each taking its height where the
// ticks stand little more than one letter's height apart, would run into
// each other: the counts are thinned to every k-th from the zero, the
// smallest k that leaves them clear of each other (each bar's card still
// gives its count).
constexpr std::string_view RIGHT_COUNTS_SCRIPT =
    "<script>addEventListener('load',function(){var t=[].slice.call(document.querySelectorAll('svg text.tw-yt'))"
    ".filter(function(e){return getComputedStyle(e).display!=='none'&&e.getBoundingClientRect().height>0;}),"
    "b=t.map(function(e){return e.getBoundingClientRect();});function apart(p,q){return p.bottom<=q.top+0.5||"
    "q.bottom<=p.top+0.5||p.right<=q.left+0.5||q.right<=p.left+0.5;}for(var k=1;k<t.length;k++){var ok=true;"
    "for(var i=k;i<t.length&&ok;i+=k)ok=apart(b[i-k],b[i]);if(ok)break;}"
    "t.forEach(function(e,i){if(i%k)e.style.visibility='hidden';});});</script>";

// The view points into the request object, so it is valid only while that object lives unchanged.
// A member of another type counts as absent, and callers then use their default.
std::optional<std::string_view> text_of(const json::Object& request, std::string_view key) {
    const json::Value* v = common::member(request, key);
    if (v == nullptr || !v->is_string()) return std::nullopt;
    return std::string_view(v->as_string());
}

// A number written without fraction or exponent that fits a signed 64-bit integer.
std::optional<std::int64_t> integer_of(const json::Object& request, std::string_view key) {
    const json::Value* v = common::member(request, key);
    if (v == nullptr) return std::nullopt;
    if (v->kind() == json::Kind::Int) return std::get<std::int64_t>(v->v);
    if (v->kind() == json::Kind::UInt) {
        const std::uint64_t u = std::get<std::uint64_t>(v->v);
        // A value beyond the signed range is reported as absent rather than wrapped to a negative
        // number.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(u);
        }
    }
    return std::nullopt;
}

// A size in pixels: an integer as it stands, any other number rounded to the
// nearest pixel, as the request reader reads the sizes of every other family.
std::optional<std::int64_t> pixels_of(const json::Object& request, std::string_view key) {
    const json::Value* v = common::member(request, key);
    if (v == nullptr || v->kind() != json::Kind::Double) return integer_of(request, key);
    // For example 640.4 becomes 640 and 640.5 becomes 641. An infinity or NaN counts as absent,
    // and a finite value too large for the type is clamped.
    const double rounded = std::round(std::get<double>(v->v));
    if (!std::isfinite(rounded)) return std::nullopt;
    return kit::sat_i64(rounded);
}

std::int64_t sat_add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end of the range to return.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

// Turns an old panel name into the family that now draws it. Any other name passes through
// unchanged, and the registry lookup decides whether it exists.
std::string_view family_word(std::string_view name) {
    const std::optional<std::string_view> legacy = variant::resolve_legacy_panel(name);
    return legacy ? *legacy : name;
}

// The iframe is laid out ch wide and MARGIN high, the reverse of its box, and is centred before it
// is turned by -90 degrees. With ch 624, a 624 by 130 frame then exactly covers the 130 by 624
// box.
std::string right_cell(std::int64_t ch, std::string page, bool counts) {
    const std::size_t head = page.find("</head>");
    // Both insertions use the same offset, so the script ends up ahead of the style. A page
    // without a closing head tag goes in as it is.
    if (head != std::string::npos) {
        page.insert(head, right_style());
        if (counts) page.insert(head, RIGHT_COUNTS_SCRIPT);
    }
    std::string out;
    out.reserve(page.size() + page.size() / 4 + 400);
    out += "<div style=\"width:";
    kit::put_int(out, MARGIN);
    out += "px;height:";
    kit::put_int(out, ch);
    out += "px;overflow:hidden;position:relative\"><iframe style=\"width:";
    kit::put_int(out, ch);
    out += "px;height:";
    kit::put_int(out, MARGIN);
    out +=
        "px;border:0;background:transparent;display:block;position:absolute;top:50%;left:50%;"
        "transform:translate(-50%,-50%) ";
    tarn::common::put_rotate_style(out, -90, tarn::common::TurnNumber::Int);
    out += "\" loading=\"lazy\" srcdoc=\"";
    // The whole page sits inside a quoted attribute, so its quotes and markup have to be escaped
    // or the first quote would end srcdoc.
    kit::escape_xml(out, page);
    out += "\"></iframe></div>";
    return out;
}

// Only the title is escaped here. The three cells are inserted as finished markup, and an empty
// one still keeps its grid track, so the centre stays in place without marginals.
std::string joint_page(std::string_view title, std::int64_t cw, std::int64_t ch, std::string_view top,
                       std::string_view centre, std::string_view right) {
    // 168 is the 130 pixel margin panel, the 6 pixel gap and 16 pixels of body padding on both
    // sides. A centre 624 wide gives a content width of 792. The height has 27 more when a title
    // stands above the grid.
    const std::int64_t w = sat_add(cw, 168);
    const std::int64_t h = sat_add(ch, title.empty() ? 168 : 195);
    std::string out;
    out.reserve(top.size() + centre.size() + right.size() + 1400 + title.size() * 2);
    out += "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>";
    kit::escape_xml(out, title);
    out += "</title><meta name=\"tw-content-size\" content=\"";
    kit::put_int(out, w);
    out += 'x';
    kit::put_int(out, h);
    out +=
        "\"><style>*{box-sizing:border-box}body{margin:0;padding:16px;font-family:-apple-system,"
        "BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;background:transparent}.tw-joint-title{font-size:15px;"
        "font-weight:600;margin:0 0 12px;color:inherit}.tw-joint-grid{display:grid;grid-template-columns:";
    kit::put_int(out, cw);
    out += "px ";
    kit::put_int(out, MARGIN);
    out += "px;grid-template-rows:";
    kit::put_int(out, MARGIN);
    out += "px ";
    kit::put_int(out, ch);
    out +=
        "px;gap:6px}.tw-joint-top{grid-column:1;grid-row:1;overflow:hidden}.tw-joint-corner{grid-column:2;"
        "grid-row:1}.tw-joint-panel{grid-column:1;grid-row:2;overflow:hidden}.tw-joint-right{grid-column:2;"
        "grid-row:2;overflow:hidden}</style></head><body>";
    if (!title.empty()) {
        out += "<p class=\"tw-joint-title tw-ttl\">";
        kit::escape_xml(out, title);
        out += "</p>";
    }
    out += "<div class=\"tw-joint-grid\"><div class=\"tw-joint-top\">";
    out += top;
    out += "</div><div class=\"tw-joint-corner\"></div><div class=\"tw-joint-panel\">";
    out += centre;
    out += "</div><div class=\"tw-joint-right\">";
    out += right;
    out += "</div></div></body></html>";
    return out;
}

html::Page build_joint(chart_input::Request& request) {
    if (!request.is_object()) return {};
    // Every member as a value, read from where it stands in the request.
    json::Object object;
    object.reserve(request.members().size());
    for (const chart_input::RequestMember& m : request.members()) {
        // Text that does not parse becomes a default value instead of failing the request, and the
        // readers below then see a member of the wrong type.
        std::optional<json::Value> value = json::parse(m.value);
        object.emplace_back(m.key, value ? std::move(*value) : json::Value());
    }

    const std::string_view title = text_of(object, "title").value_or("");
    const std::string_view centre_name = text_of(object, "variant").value_or("hexbin");
    const std::string_view marginal_name = text_of(object, "marginal").value_or("histogram");
    std::optional<std::string_view> panel_variant = text_of(object, "panel_variant");
    // An empty panel variant means none was given, so an old density name in the variant member
    // can still select contour. An explicit panel variant wins over that.
    if (panel_variant && panel_variant->empty()) panel_variant.reset();
    if (!panel_variant && variant::is_kde_legacy(centre_name)) panel_variant = "contour";

    const chart_registry::ChartBuilder centre_builder = chart_registry::dispatch(family_word(centre_name));
    // An unknown centre family ends in an empty page before any data is read or chart rendered.
    if (centre_builder == nullptr) return {};

    // The requested size covers centre, gap and marginal panel, so 136 (130 + 6) comes off: 760
    // leaves 624. The floor of 200 keeps the centre usable for small or negative sizes, and the
    // saturating sum keeps extreme ones from overflowing.
    const std::int64_t cw = std::max<std::int64_t>(sat_add(pixels_of(object, "width").value_or(760), -136), 200);
    const std::int64_t ch = std::max<std::int64_t>(sat_add(pixels_of(object, "height").value_or(760), -136), 200);
    const std::vector<double> xs = common::axis_values(object, "x", "x_values");
    const std::vector<double> ys = common::axis_values(object, "y", "y_values");

    const std::string centre_page =
        html::page_text(centre_builder, common::centre_request(object, panel_variant, xs, cw, ch));
    std::string top_cell;
    std::string right;
    // An empty name or "none" leaves both marginal cells empty, and no marginal option is read.
    if (!marginal_name.empty() && marginal_name != "none") {
        const std::string_view family = family_word(marginal_name);
        const std::string_view marginal_variant = text_of(object, "marginal_variant").value_or("");
        const std::string_view colorscale = text_of(object, "colorscale").value_or("");
        const std::int64_t bins = integer_of(object, "bins").value_or(24);
        const json::Value* palette_member = common::member(object, "palette");
        const json::Value palette = palette_member ? *palette_member : json::Value(json::Array{});
        const json::Value* colour_member = common::member(object, "color_hex");
        const json::Value colour = colour_member ? *colour_member : json::Value();
        const std::string top_page =
            common::build_region(family, marginal_variant, xs, cw, colorscale, palette, bins, colour);
        // The right marginal takes the y values and the centre's height as its width, because it
        // is turned upright afterwards. All other options match the top one, so the two panels
        // look alike.
        std::string right_page =
            common::build_region(family, marginal_variant, ys, ch, colorscale, palette, bins, colour);
        top_cell = common::cell_iframe(cw, MARGIN, top_page);
        // Thinning of counts is asked for bar-like marginals only. The test uses the resolved
        // family, so an old name that maps to one of these is covered as well.
        right = right_cell(ch, std::move(right_page), family == "histogram" || family == "bar" || family == "hbar");
    }
    const std::string centre_cell = common::cell_iframe(cw, ch, centre_page);
    return html::Page(joint_page(title, cw, ch, top_cell, centre_cell, right), {.frames = true});
}

}  // namespace

// Any failure other than lack of memory yields an empty page, so callers have to check for one
// instead of expecting an exception.
html::Page build(chart_input::Request& request) {
    try {
        return build_joint(request);
    } catch (const std::bad_alloc&) {
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return {};
    }
}

}  // namespace tarn::joint::basic
