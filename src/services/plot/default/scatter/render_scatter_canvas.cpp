#include "services/plot/default/scatter/render_scatter_canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/canvas_points/live_hooks.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/canvas_points/page_frame.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/default/scatter/canvas_scatter_script.h"
#include "services/plot/default/scatter/fit_sums.h"
#include "services/plot/html/page_shell.h"

namespace tarn::scatter {

namespace {

constexpr std::size_t NAME_BYTES = 22;  // group names in the script are cut to this

struct Groups {
    std::vector<std::string_view> names;  // distinct, in order of first appearance
    std::vector<std::string> packed;      // base64 per group; at least one
};

// A pixel offset of the grouped packing: kept inside the plot box, NaN at 0.
// On a plot box narrower than one pixel the box is taken as one pixel.
std::int16_t boxed(double v, std::int64_t side) {
    if (std::isnan(v)) return 0;
    const double most = static_cast<double>(std::max<std::int64_t>(side - 1, 0));
    return kit::sat_i16(std::clamp(v, 0.0, most));
}

void put_i16(std::string& bytes, std::int16_t v) {
    const auto bits = static_cast<std::uint16_t>(v);
    bytes += static_cast<char>(bits & 0xFF);
    bytes += static_cast<char>(bits >> 8);
}

Groups pack_groups(const ScatterCanvasInput& in, std::size_t n, double min_x, double rx, double min_y, double ry,
                   std::int64_t pw, std::int64_t ph) {
    Groups g;
    // Names are compared byte for byte; the map only finds the ones seen.
    const std::size_t named = std::min(n, in.categories.size());
    std::vector<std::uint32_t> group_of(named);
    std::unordered_map<std::string_view, std::uint32_t> seen;
    for (std::size_t i = 0; i < named; ++i) {
        const auto [at, fresh] = seen.try_emplace(in.categories[i], static_cast<std::uint32_t>(g.names.size()));
        if (fresh) g.names.push_back(in.categories[i]);
        group_of[i] = at->second;
    }
    const std::size_t count = std::max<std::size_t>(g.names.size(), 1);
    std::vector<std::string> bytes(count);
    for (std::string& b : bytes) b.reserve(n / count * 4 + 32);
    const double w = static_cast<double>(pw);
    const double h = static_cast<double>(ph);
    for (std::size_t i = 0; i < n; ++i) {
        // Points beyond the end of the names belong to group 0.
        std::string& out = bytes[i < named ? group_of[i] : 0];
        put_i16(out, boxed((in.x[i] - min_x) * w / rx, pw));
        put_i16(out, boxed(h - (in.y[i] - min_y) * h / ry, ph));
    }
    g.packed.reserve(count);
    for (const std::string& b : bytes) g.packed.push_back(canvas_points::b64_encode(b));
    return g;
}

// What the overlays read of the points (the canvas carries no value text):
// each point's value read back from where it is drawn (the middle of its
// pixel, on the range the canvas names in `data-vr`) and the middle of its
// square, group by group in the groups' order, made the first time an
// overlay asks.
constexpr std::string_view PUBLISH_POINTS =
    "(function(){var P=null;function make(){var r=(cv.getAttribute('data-vr')||'').split(',').map(Number),"
    "lo=r[0],span=r[1]-r[0]>1e-12?r[1]-r[0]:1e-12,n=0,k=0;for(var g=0;g<GDD.length;g++)n+=GDD[g].length/2;"
    "P={n:n,y:new Float64Array(n),at:new Float64Array(2*n)};"
    "for(var g=0;g<GDD.length;g++)for(var j=0;j<GDD[g].length;j+=2){var a=GDD[g][j],b=GDD[g][j+1];"
    "P.y[k]=lo+(pH-b-0.5)/pH*span;P.at[2*k]=pL+a+1;P.at[2*k+1]=pT+b+1;k++;}}"
    "Object.defineProperty(cv,'twPoints',{get:function(){if(!P)make();return P;}});})();";

std::uint32_t palette_colour(std::span<const std::uint32_t> palette, std::size_t k) {
    if (palette.empty()) return chart_input::DEFAULT_PALETTE[k % chart_input::DEFAULT_PALETTE.size()];
    return palette[k % palette.size()];
}

}  // namespace

NativePage render_scatter_canvas_html_id(const ScatterCanvasInput& in) {
    const std::size_t n = std::min(in.x.size(), in.y.size());
    const simd_ops::MinMax ex = simd_ops::find_minmax(in.x);
    const simd_ops::MinMax ey = simd_ops::find_minmax(in.y);
    const double rx = canvas_points::range_at_least(ex.max - ex.min, 1e-12);
    const double ry = canvas_points::range_at_least(ey.max - ey.min, 1e-12);
    const bool grouped = !in.categories.empty();
    const std::int64_t pw = std::int64_t{in.width} - (grouped ? 246 : 76);
    const std::int64_t ph = std::int64_t{in.height} - 84;

    Groups groups;
    std::vector<std::string> colours;
    if (grouped) {
        groups = pack_groups(in, n, ex.min, rx, ey.min, ry, pw, ph);
        for (std::size_t k = 0; k < groups.names.size(); ++k)
            colours.push_back(kit::hex_color(palette_colour(in.palette, k)));
    } else {
        groups.packed.push_back(
            canvas_points::pack_points_i16(in.x, in.y, ex.min, rx, ey.min, ry, kit::clamp_i32(pw), kit::clamp_i32(ph)));
        const std::uint32_t colour = in.colour != 0 ? in.colour : (in.palette.empty() ? 0x636efa : in.palette.front());
        colours.push_back(kit::hex_color(colour));
    }

    std::optional<CurvePoints> curve;
    if (in.show_regression)
        curve = scatter_reg_curve(in.x, in.y, in.regression_type, ex.min, ex.max, ey.min, ry, kit::clamp_i32(pw),
                                  kit::clamp_i32(ph));

    NativePage out;
    out.id = hover::next_chart_id();
    std::string& page = out.page;
    std::size_t packed_bytes = 0;
    for (const std::string& p : groups.packed) packed_bytes += p.size() + 3;
    page.reserve(packed_bytes + 12'000);

    hover::html_prefix(page, in.title, out.id);
    // Labels take more decimals where two would write neighbouring ticks
    // alike; the scale constants are then written exactly.
    const int x_decimals = canvas_points::axis_decimals(ex.max - ex.min);
    const int y_decimals = canvas_points::axis_decimals(ey.max - ey.min);
    std::string attrs;
    canvas_points::put_overlay_attrs(attrs, pw, ph, ey.min, ey.max);
    // The x scale and the sums of the points, for the overlays that fit a
    // line or read the correlation from the data's exact values.
    attrs += " data-xr=\"";
    kit::put_script_number(attrs, ex.min);
    attrs += ',';
    kit::put_script_number(attrs, ex.max);
    attrs += '"';
    put_fit_attr(attrs, fit_sums(in.x.first(n), in.y.first(n)));
    canvas_points::put_decimals_attr(attrs, y_decimals);
    canvas_points::put_canvas_markup(page, out.id, in.width, in.height, {std::nullopt, "display:block", ".15s", attrs});
    page += "<script>(function(){";

    canvas_points::put_canvas_handles(page, out.id);
    canvas_points::put_plot_header(page, pw, ph, in.width, in.height);
    page += ",minX=";
    canvas_points::put_scale_number(page, ex.min, x_decimals);
    page += ",minY=";
    canvas_points::put_scale_number(page, ey.min, y_decimals);
    page += ",rX=";
    canvas_points::put_scale_number(page, rx, x_decimals);  // positive: never signed
    page += ",rY=";
    canvas_points::put_scale_number(page, ry, y_decimals);
    page += ",N=";
    kit::put_uint(page, n);
    page += ";var hidden={};";
    page += canvas_points::B64_DECODER;
    page += "var GD=[";
    for (std::size_t k = 0; k < groups.packed.size(); ++k) {
        if (k > 0) page += ',';
        page += '\'';
        page += groups.packed[k];
        page += '\'';
    }
    page += "];var GDD=[];for(var _gi=0;_gi<GD.length;_gi++){GDD[_gi]=b64(GD[_gi]);}";
    page += PUBLISH_POINTS;
    canvas_points::push_delta_patch_js(page, out.id, "GDD[0]");
    page += "var GC=[";
    for (std::size_t k = 0; k < colours.size(); ++k) {
        if (k > 0) page += ',';
        kit::push_js_quoted(page, colours[k]);
    }
    page += "];var GN=[";
    for (std::size_t k = 0; k < groups.names.size(); ++k) {
        if (k > 0) page += ',';
        kit::push_js_quoted(page, kit::utf8_cut(groups.names[k], NAME_BYTES));
    }
    page += in.gridlines ? "];var GL=1;" : "];var GL=0;";

    CanvasScatterScript script;
    script.title = in.title;
    script.x_label = in.x_label;
    script.y_label = in.y_label;
    script.plot_width = pw;
    script.points = n;
    script.group_colours = colours;
    script.grouped = grouped;
    script.curve = &curve;
    script.x_decimals = x_decimals;
    script.y_decimals = y_decimals;
    put_canvas_scatter_script(page, script);

    page += "})();</script>";
    hover::html_suffix(page, out.id, "[]");
    return out;
}

NativePage render_scatter_family_native_id(std::string_view title, std::span<const double> x, std::span<const double> y,
                                           const records::NativeChartOpts& opts) {
    ScatterCanvasInput in;
    in.title = title;
    in.x = x;
    in.y = y;
    in.categories = opts.categories;
    in.x_label = opts.x_label;
    in.y_label = opts.y_label;
    in.colour = opts.color_hex;
    in.width = opts.width;
    in.height = opts.height;
    in.gridlines = opts.gridlines;
    in.show_regression = opts.show_regression;
    in.regression_type = opts.regression_type;
    return render_scatter_canvas_html_id(in);
}

}  // namespace tarn::scatter
