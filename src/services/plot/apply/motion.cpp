/*
 * Adds movement to a finished page by injecting styles before the end of its head and scripts
 * before the end of its body. A pulse takes one of three routes: with a colour, a style and a
 * script that prepares each chosen mark; with only a threshold, a script that picks marks by
 * value; with neither, a stylesheet rule alone. Both page types run through one template. The
 * entry animation combines a style with a script that staggers it, and rotation is snapped to a
 * quarter turn before it is handed on.
 */
#include "services/plot/apply/motion.h"

#include <cmath>
#include <utility>

#include "kit/json_string.h"
#include "kit/page_values.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

constexpr std::string_view KEYFRAMES = "@keyframes tw-pulse{0%,100%{opacity:1}50%{opacity:.55}}";

// Indices 3 and 7 give `svg [data-idx="3"],svg [data-idx="7"]`. An absent list and an empty one
// both give empty text, so an empty list does not mean "no marks": the callers fall back to their
// wider selector.
std::string index_selector(std::optional<std::span<const std::uint64_t>> index) {
    std::string out;
    if (!index) return out;
    for (std::uint64_t i : *index) {
        if (!out.empty()) out += ',';
        out += "svg [data-idx=\"" + std::to_string(i) + "\"]";
    }
    return out;
}

}  // namespace

// With a colour, `index` and `above` work together: the selector picks the marks and the threshold
// then filters them. Without a colour, a threshold takes precedence and `index` is not used.
template <class P>
P apply_pulse_on(P page, std::optional<std::span<const std::uint64_t>> index, std::optional<double> above,
                 std::optional<std::string_view> color, double duration) {
    // NaN fails every `<` test, so it is checked separately and takes the 0.1 second floor as
    // well.
    const std::string d = kit::num(std::isnan(duration) || duration < 0.1 ? 0.1 : duration);
    const std::string by_index = index_selector(index);
    if (color) {
        std::string style = "<style>";
        style += KEYFRAMES;
        // The keyframes read their two fills from custom properties, so a single rule serves marks
        // of different colours once the script has set the properties on each.
        style +=
            "@keyframes tw-pulse-c{0%,100%{fill:var(--tw-c0,currentColor)}50%{fill:var(--tw-c1,currentColor)}}"
            "</style></head>";
        page = hover::inject_before_head(std::move(page), style);
        const std::string sel = !by_index.empty() ? by_index : above ? "svg [data-v]" : "svg [data-idx]";
        std::string script = "<script>(function(){var sel=";
        kit::put_json_str(script, sel);
        script += ",c=";
        kit::put_json_str(script, *color);
        script += ",d=" + d + ",thr=" + (above ? kit::num(*above) : std::string("null")) + ";";
        // The test is written `!(v>thr)` so that a mark without a readable value, which parses to
        // NaN, is skipped; with a threshold of 10, a mark at exactly 10 is skipped too. The mark's
        // present fill is stored as the first colour, so each cycle starts and ends on it.
        script +=
            "document.querySelectorAll(sel).forEach(function(el){if(thr!==null){"
            "var v=parseFloat(el.getAttribute('data-v'));if(!(v>thr))return;}"
            "var f=el.getAttribute('fill')||getComputedStyle(el).fill||'currentColor';"
            "el.style.setProperty('--tw-c0',f);el.style.setProperty('--tw-c1',c);"
            "el.style.setProperty('animation','tw-pulse '+d+'s ease-in-out infinite, tw-pulse-c '+d+"
            "'s ease-in-out infinite','important');});})();</script></body>";
        return hover::inject_before_body(std::move(page), script);
    }
    if (above) {
        std::string style = "<style>";
        style += KEYFRAMES;
        style += "</style></head>";
        page = hover::inject_before_head(std::move(page), style);
        std::string script = "<script>(function(){var thr=" + kit::num(*above) + ",d=" + d + ";";
        // A mark whose value does not parse compares false and stays still.
        script +=
            "document.querySelectorAll('svg [data-v]').forEach(function(el){"
            "if(parseFloat(el.getAttribute('data-v'))>thr)el.style.setProperty('animation',"
            "'tw-pulse '+d+'s ease-in-out infinite','important');});})();</script></body>";
        return hover::inject_before_body(std::move(page), script);
    }
    // The choice of marks is known here without reading values, so no script is needed.
    std::string style = "<style>";
    style += KEYFRAMES;
    style += by_index.empty() ? std::string("svg [data-idx]") : by_index;
    style += "{animation:tw-pulse " + d + "s ease-in-out infinite !important}</style></head>";
    return hover::inject_before_head(std::move(page), style);
}

std::string apply_pulse(std::string page, std::optional<std::span<const std::uint64_t>> index,
                        std::optional<double> above, std::optional<std::string_view> color, double duration) {
    return apply_pulse_on(std::move(page), index, above, color, duration);
}
html::Page apply_pulse(html::Page page, std::optional<std::span<const std::uint64_t>> index,
                       std::optional<double> above, std::optional<std::string_view> color, double duration) {
    return apply_pulse_on(std::move(page), index, above, color, duration);
}

// The `both` fill mode holds a mark at its transparent first frame during its delay; without it
// the mark would show, vanish and then fade in. Delays grow by 30 ms in document order, so the
// tenth mark waits 270 ms. The window flag makes a second copy of the script return at once.
std::string apply_animate(std::string page, std::int32_t duration_ms) {
    const std::string style =
        "<style>@keyframes tw-in{from{opacity:0;transform:translateY(8px)}to{opacity:1;"
        "transform:none}}svg rect[data-idx],svg circle[data-idx],svg path.tw-area{animation:tw-in " +
        std::to_string(duration_ms) + "ms ease-out both}</style></head>";
    page = hover::inject_before_head(std::move(page), style);
    return hover::inject_before_body(std::move(page),
                                     "<script>(function(){if(window.__twa__)return;window.__twa__=1;"
                                     "document.querySelectorAll('svg [data-idx]').forEach(function(el,i){"
                                     "el.style.animationDelay=(i*30)+'ms';});})();</script></body>");
}

// The remainder keeps the sign of `deg`, hence the added 360: -100 becomes 260 and snaps to 270.
// Halfway angles go up to the next quarter (45 gives 90), except 315, which gives 270.
std::int32_t snap_quarter_turn(std::int64_t deg) {
    std::int64_t d = deg % 360;
    if (d < 0) d += 360;
    if (d < 45 || d > 315) return 0;
    if (d < 135) return 90;
    if (d < 225) return 180;
    return 270;
}

std::string apply_rotate(std::string page, std::int64_t deg) {
    return hover::apply_rotation(std::move(page), snap_quarter_turn(deg));
}

}  // namespace tarn::apply
