/*
 * Changes a finished page by adding to its markup: fixed style rules for axes, grid and legend, or
 * scripts that rework the drawn picture in the browser. Where a function accepts both a string and
 * an html::Page, one template holds the body, so both forms get the same treatment. The grid
 * function and the legend's "none" case first go through apply_axis_style and then add a script of
 * their own.
 */
#include "services/plot/apply/axes.h"

#include <string>
#include <string_view>
#include <utility>

#include "kit/json_string.h"
#include "kit/page_values.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/apply/scripts/log_scale_js.inc"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// Indexed by the value of AxisStyle, so the order here must follow the enumerators: NoX is 0 and
// takes the first block, ShowLegend is 8 and takes the last.
constexpr std::string_view BLOCKS[] = {
    ".tw-ax-x,.tw-xt,.tw-xl{display:none}",
    ".tw-ax-y,.tw-yt,.tw-yl{display:none}",
    ".tw-ax-x,.tw-ax-y,.tw-xt,.tw-yt,.tw-xl,.tw-yl{display:none}",
    ".tw-ax-x,.tw-ax-y{display:none!important}",
    ".tw-gl{display:block!important;opacity:1!important}",
    ".tw-gl{display:none!important}",
    "line.tw-gl{stroke-dasharray:4 4!important;stroke-opacity:.4!important}",
    "g[data-legend]{display:none!important}",
    "g[data-legend]{display:block!important;visibility:visible!important}",
};

// The tail of the function that apply_nice_x_axis opens, where step is declared. Ticks are sorted
// by x, so label i is the i-th from the left and becomes i times a given step. Without one, the
// mean spacing is rounded to one leading digit: a last label of 870 on 5 ticks gives 217.5, hence
// 200, and 870 is rewritten as 800. Only the text changes, not the tick positions.
constexpr std::string_view NICE_SCRIPT =
    ";var ts=Array.prototype.slice.call(document.querySelectorAll('.tw-xt'));if(ts.length<2)return;"
    "ts.sort(function(a,b){return parseFloat(a.getAttribute('x'))-parseFloat(b.getAttribute('x'));});"
    "function rd(t){var s=t.textContent.trim();var v=parseFloat(s);return s.indexOf('k')>=0?v*1000:v;}"
    "function wr(v){if(v===0)return '0';if(v>=10000)return Math.round(v/1000)+'k';return String(Math.round(v));}"
    "if(step!==null){ts.forEach(function(t,i){t.textContent=wr(i*step);});return;}"
    "var maxV=rd(ts[ts.length-1]);if(!(maxV>0))return;var raw=maxV/(ts.length-1);"
    "var mag=Math.pow(10,Math.floor(Math.log10(raw)));var nice=Math.round(raw/mag)*mag||mag;"
    "ts.forEach(function(t){t.textContent=wr(Math.round(rd(t)/nice)*nice);});})();</script></body>";

// A legend built by an earlier legend script of the page goes, as asked.
constexpr std::string_view NO_LEGEND_SCRIPT =
    "<script>(function(){var s=document.querySelector('svg');if(s&&s._twLegend)s._twLegend.undo();})();"
    "</script></body>";

}  // namespace

template <class P>
P apply_axis_style_on(P page, AxisStyle which) {
    return hover::inject_style(std::move(page), BLOCKS[static_cast<int>(which)]);
}

std::string apply_axis_style(std::string page, AxisStyle which) { return apply_axis_style_on(std::move(page), which); }
html::Page apply_axis_style(html::Page page, AxisStyle which) { return apply_axis_style_on(std::move(page), which); }

std::string apply_grid_only(std::string page, bool horizontal) {
    page = apply_axis_style(std::move(page), AxisStyle::ShowGrid);
    const std::string_view a = horizontal ? "x1" : "y1";
    const std::string_view b = horizontal ? "x2" : "y2";
    // A line whose two compared coordinates are the same text is hidden: for the horizontal grid,
    // x1 and x2 both "40" mean a vertical line. The inline value is set as important because the
    // ShowGrid rule added above is important too and would otherwise win.
    std::string script =
        "<script>(function(){var svg=document.querySelector('svg');if(!svg)return;"
        "svg.querySelectorAll('line.tw-gl').forEach(function(l){l.style.setProperty('display',"
        "l.getAttribute('";
    script += a;
    script += "')===l.getAttribute('";
    script += b;
    script += "')?'none':'block','important');});})();</script></body>";
    return hover::inject_before_body(std::move(page), script);
}

template <class P>
P apply_legend_on(P page, std::string_view position) {
    if (position == "none")
        return hover::inject_before_body(apply_axis_style(std::move(page), AxisStyle::NoLegend), NO_LEGEND_SCRIPT);
    // Any unknown text becomes "right" here, so only four fixed words can reach the script.
    if (position != "top" && position != "bottom" && position != "left") position = "right";
    std::string where;
    kit::put_json_str(where, position);
    return put_step(std::move(page), Step::Legend, {{"window.__tw_legend_pos__", std::move(where)}});
}

std::string apply_legend(std::string page, std::string_view position) {
    return apply_legend_on(std::move(page), position);
}
html::Page apply_legend(html::Page page, std::string_view position) {
    return apply_legend_on(std::move(page), position);
}

template <class P>
P apply_log_scale_on(P page) {
    // Built on the first call and reused by later ones.
    static const std::string script = "<script>" + std::string(LOG_SCALE_JS) + "</script>";
    return put_with_kit(std::move(page), kit_of_imports(LOG_SCALE_JS_KIT), script);
}

std::string apply_nice_x_axis(std::string page, std::optional<double> step) {
    std::string script = "<script>(function(){var step=" + (step ? kit::num(*step) : std::string("null"));
    script += NICE_SCRIPT;
    return hover::inject_before_body(std::move(page), script);
}

std::string apply_log_scale(std::string page) { return apply_log_scale_on(std::move(page)); }
html::Page apply_log_scale(html::Page page) { return apply_log_scale_on(std::move(page)); }

std::string apply_flip(std::string page) {
    return put_step(std::move(page), Step::Flip);
}

}  // namespace tarn::apply
