/*
 * Scales each series by its own largest value, lays it around a circle and renders the result with
 * a slider script. `build_radar3d_chart` fills the arrays, passes the text of `radar_script` along
 * in `extra`, and puts a height marker into the rendered page. The marker has to go in before
 * `finish_page`, which takes the string over.
 */
#include "services/plot/statistical/_3d/radar3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {
namespace {

constexpr std::uint8_t RADAR_MODE = 3;

// Wraps the 3D container in a column with a "ring gap" slider under it that
// sets RG (0 to 1 in steps of 1/200) and redraws. Its panel is dark and all
// but opaque: its light texts read on it whatever the page behind it shows.
constexpr std::string_view SLIDER =
    "(function(){var wrap=document.getElementById(cid);if(!wrap)return;"
    "var outer=document.createElement('div');outer.style.cssText='display:flex;flex-direction:column;"
    "align-items:center;gap:10px;max-width:100%';"
    "wrap.parentElement.insertBefore(outer,wrap);outer.appendChild(wrap);"
    "var ctrl=document.createElement('div');ctrl.style.cssText='width:'+W+'px;max-width:100%;box-sizing:border-box;"
    "display:flex;align-items:center;gap:10px;font:11px -apple-system,BlinkMacSystemFont,"
    "\"Segoe UI\""
    ",Roboto,sans-serif;color:#cbd5e1;background:rgba(15,23,42,.9);padding:7px 12px;border-radius:9px';"
    "var lbl=document.createElement('span');lbl.textContent='ring gap';lbl.style.cssText='white-space:nowrap;"
    "opacity:.75';"
    "var sl=document.createElement('input');sl.type='range';sl.min='0';sl.max='200';sl.step='1';"
    "sl.value=String(Math.round(RG*200));sl.style.cssText='flex:1;cursor:pointer';"
    "var val=document.createElement('span');val.textContent=RG.toFixed(2);val.style.cssText='width:32px;"
    "text-align:right;font-weight:700;color:#f1f5f9';"
    "sl.addEventListener('input',function(){RG=parseInt(sl.value,10)/200;val.textContent=RG.toFixed(2);R();});"
    "ctrl.appendChild(lbl);ctrl.appendChild(sl);ctrl.appendChild(val);outer.appendChild(ctrl);})();";

}  // namespace

// Holds the gap within 0 to 1, so 1.7 gives `var RG=1.0000;`. The declaration must precede SLIDER,
// which reads RG as soon as it runs to place its thumb: 0.25 puts it at 50 of 200.
std::string radar_script(double ring_gap) {
    const double spacing = ring_gap < 0.0 ? 0.0 : (ring_gap > 1.0 ? 1.0 : ring_gap);
    std::string script = "var RG=";
    kit::put_fixed(script, spacing, 4);
    script += ';';
    script += SLIDER;
    return script;
}

html::Page build_radar3d_chart(chart_input::Request& read) {
    const chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    const chart_input::ChartOpts& opts = request.opts;
    const std::size_t spokes = args.axes ? args.axes->size() : 0;
    // Past this point `turns` is at least 1, so the angle's division is sound.
    if (spokes == 0) return html::Page();

    static const std::vector<std::vector<double>> NO_SERIES;
    const std::vector<std::vector<double>>& series = args.series ? *args.series : NO_SERIES;
    Arrays3d arrays;
    // Without names every series gets an empty label. With names, the shorter list decides: three
    // series and two names draw two polygons.
    arrays.labels = opts.series_names ? *opts.series_names : std::vector<std::string>(series.size());
    const std::size_t drawn = std::min(series.size(), arrays.labels.size());
    const double turns = static_cast<double>(spokes);
    for (std::size_t s = 0; s < drawn; ++s) {
        const std::vector<double>& row = series[s];
        // `max_element` needs a non-empty row. A skipped series still uses up its index, so later
        // ones keep their place and label.
        if (row.empty()) continue;
        double top = *std::max_element(row.begin(), row.end());
        top = std::max(top, 0.0);
        // Keeps the divisor above zero: a row of zeros stays at the centre. The row 2, 4, 1 gets
        // radii 0.5, 1 and 0.25.
        top = std::max(top, 1e-9);
        // Values beyond the last spoke are not drawn, though they still count towards `top`.
        for (std::size_t k = 0; k < std::min(row.size(), spokes); ++k) {
            // With four spokes, k = 1 gives a quarter turn, so that value lies along the third
            // axis.
            const double angle = (static_cast<double>(k) * (2.0 * std::numbers::pi)) / turns;
            const double r = row[k] / top;
            arrays.x.push_back(r * std::cos(angle));
            arrays.y.push_back(static_cast<double>(s));
            arrays.z.push_back(r * std::sin(angle));
            arrays.values.push_back(static_cast<double>(s));
        }
    }
    arrays.extra = radar_script(opts.ring_gap.value_or(1.0));
    std::string page = render_page(RADAR_MODE, request, arrays, Defaults3d{});
    // A hidden marker of the page height plus the slider's room, right after
    // the page's own body tag: the first height attribute of the page.
    constexpr std::string_view BODY = "<body>";
    if (const std::size_t at = page.find(BODY); at != std::string::npos) {
        std::string marker = R"(<div height=")";
        // Widened to 64 bits before the addition; without a given height the marker says 620.
        kit::put_int(marker, std::int64_t{opts.height.value_or(560)} + 60);
        marker += R"(" style="display:none"></div>)";
        page.insert(at + BODY.size(), marker);
    }
    return finish_page(std::move(page), opts);
}

}  // namespace tarn::_3d
