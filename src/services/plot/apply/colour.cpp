/*
 * Recolours the marks of a finished page either by rewriting colour texts in the page string or by
 * adding a script that works once the page is open in the browser. The text way collects (series,
 * colour) pairs and swaps them in a single pass; a page without pairs comes back unchanged. The
 * value and z-score scripts leave the texts alone and take their settings from window globals,
 * which must be set ahead of the script that reads them. They set fills inline as important, so
 * those win over fill attributes the text way has rewritten.
 */
#include "services/plot/apply/colour.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/apply/page_text.h"
#include "services/plot/config/color_bindings.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// Values are mapped linearly from their minimum and maximum onto the stops of the scale, and
// neighbouring stops are blended. With density's five stops, t=0.625 gives si=2.5, halfway between
// stops 2 and 3: rgb(143,194,65). Equal values make the range 0, which `||1` replaces, so every
// mark takes the first stop. An unreadable value counts as 0 and so can widen the range. The
// own-property test sends unknown names, even inherited ones such as toString, to density.
constexpr std::string_view VALUE_COLOUR_SCRIPT =
    "(function(){var cfg=window.__tw_gradient__||{};var SCALES={"
    "density:[[99,102,241],[6,182,212],[34,197,94],[251,191,36],[239,68,68]],"
    "viridis:[[68,1,84],[59,82,139],[33,144,140],[93,200,99],[253,231,37]],"
    "plasma:[[13,8,135],[106,0,168],[177,42,144],[225,100,98],[252,166,54],[240,249,33]],"
    "inferno:[[0,0,4],[66,10,104],[147,38,103],[221,81,58],[252,165,10],[252,255,164]],"
    "magma:[[0,0,4],[59,15,112],[140,41,129],[222,73,104],[254,159,109],[252,253,191]],"
    "cividis:[[0,34,78],[53,68,107],[102,105,112],[149,143,120],[202,185,105],[254,232,56]],"
    "turbo:[[48,18,59],[65,69,171],[70,117,237],[57,162,252],[27,207,212],[36,236,159],[97,252,108],"
    "[164,252,61],[209,232,52],[243,198,58],[254,155,45],[243,99,21],[201,41,3],[122,4,3]],"
    "rdbu:[[5,48,97],[33,102,172],[67,147,195],[146,197,222],[209,229,240],[247,247,247],[253,219,199],"
    "[244,165,130],[214,96,77],[178,24,43],[103,0,31]],"
    "blues:[[247,251,255],[222,235,247],[198,219,239],[158,202,225],[107,174,214],[66,146,198],[33,113,181],"
    "[8,81,156],[8,48,107]],"
    "reds:[[255,245,240],[254,224,210],[252,187,161],[252,146,114],[251,106,74],[239,59,44],[203,24,29],"
    "[165,15,21],[103,0,13]],"
    "greens:[[247,252,245],[229,245,224],[199,233,192],[161,217,155],[116,196,118],[65,171,93],[35,139,69],"
    "[0,109,44],[0,68,27]]};"
    "var svg=document.querySelector('svg');if(!svg)return;"
    "var els=svg.querySelectorAll('[data-idx][data-v],[data-idx][data-y]');if(els.length<2)return;"
    "var vals=[];els.forEach(function(el){var v=parseFloat(el.getAttribute('data-v'));"
    "if(isNaN(v))v=parseFloat(el.getAttribute('data-y'));vals.push(isNaN(v)?0:v);});"
    "var mn=Math.min.apply(null,vals),mx=Math.max.apply(null,vals),rng=(mx-mn)||1;"
    "var st=Object.prototype.hasOwnProperty.call(SCALES,cfg.scale)?SCALES[cfg.scale]:SCALES.density;"
    "els.forEach(function(el,i){var t=Math.max(0,Math.min(1,(vals[i]-mn)/rng));var si=t*(st.length-1);"
    "var fi=Math.floor(si),j=Math.min(fi+1,st.length-1),f=si-fi;var c=[0,1,2].map(function(k){"
    "return Math.round(st[fi][k]+(st[j][k]-st[fi][k])*f);});"
    "el.style.setProperty('fill','rgb('+c[0]+','+c[1]+','+c[2]+')','important');});})();";

// Uses the population deviation (divided by n) and cuts z at two deviations either way. The mean
// is white; z=1 gives t=0.5 and k=128, so rgb(255,127,127), and z=-1 gives rgb(127,127,255). With
// equal values sd falls back to 1, leaving every bar white instead of dividing by zero.
constexpr std::string_view ZSCORE_SCRIPT =
    "(function(){if(!window.__tw_zscore_heat__)return;var svg=document.querySelector('svg');if(!svg)return;"
    "var els=svg.querySelectorAll(window.__twKit__.twBarRule());if(els.length<2)return;"
    "var vals=[];els.forEach(function(el){var v=parseFloat(el.getAttribute('data-v'));"
    "if(isNaN(v))v=parseFloat(el.getAttribute('data-y'));vals.push(isNaN(v)?0:v);});"
    "var n=vals.length,mean=0;vals.forEach(function(v){mean+=v;});mean/=n;var va=0;"
    "vals.forEach(function(v){va+=(v-mean)*(v-mean);});var sd=Math.sqrt(va/n)||1;"
    "els.forEach(function(el,i){var z=(vals[i]-mean)/sd;var t=Math.max(-2,Math.min(2,z))/2;var c;"
    "if(t>=0){var k=Math.round(t*255);c='rgb(255,'+(255-k)+','+(255-k)+')';}"
    "else{var k2=Math.round(-t*255);c='rgb('+(255-k2)+','+(255-k2)+',255)';}"
    "el.style.setProperty('fill',c,'important');});})();";

}  // namespace

namespace {

// Every occurrence of the collected colour texts replaced in one pass over the
// page: at each `#` the colour of the earliest pair in the list that matches
// there wins, which is what replacing the pairs one after the other gives,
// without a copy of the page per pair. `to(i)` is the new text of pair i.
template <class To>
std::string replace_colours(const std::string& page, const std::vector<std::pair<std::uint64_t, std::string>>& pairs,
                            To to) {
    // The keys are views into the strings of `pairs`, which must stay unchanged while the map is
    // in use.
    std::unordered_map<std::string_view, std::size_t> first;  // colour text -> earliest pair
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // An empty text must stay out: it would match at any `#` with length 0, and the scan would
        // never move on. A repeated text keeps its earliest pair, so series that share a colour
        // all get the new colour of the first.
        const std::string_view c = pairs[i].second;
        if (c.empty() || !first.try_emplace(c, i).second) continue;
        // Distinct lengths only, so each `#` costs one lookup per length, however many pairs there
        // are.
        if (std::find(lengths.begin(), lengths.end(), c.size()) == lengths.end()) lengths.push_back(c.size());
    }
    std::string out;
    out.reserve(page.size());
    std::size_t pos = 0;
    for (std::size_t at = page.find('#'); at != std::string::npos; at = page.find('#', at)) {
        std::size_t best = pairs.size();
        std::size_t len = 0;
        for (std::size_t l : lengths) {
            if (at + l > page.size()) continue;
            const auto hit = first.find(std::string_view(page).substr(at, l));
            // The lowest pair index wins, not the longest text: with `#fff` as pair 0 and
            // `#ffffff` as pair 1, the page text `#ffffff` matches pair 0 and its last three
            // characters stay.
            if (hit != first.end() && hit->second < best) {
                best = hit->second;
                len = l;
            }
        }
        if (best == pairs.size()) {
            ++at;
            continue;
        }
        out.append(page, pos, at - pos);
        out += to(best);
        // Jumps over the old text in the page. The new text went only to `out`, so it is not
        // searched again even if it equals another pair's colour.
        at += len;
        pos = at;
    }
    out.append(page, pos, std::string::npos);
    return out;
}

}  // namespace

std::string apply_palette(std::string page, std::span<const std::uint64_t> colors) {
    // Besides saving work, this keeps the modulo below from dividing by zero.
    if (colors.empty()) return page;
    const auto pairs = collect_series_colors(page);
    if (pairs.empty()) return page;
    return replace_colours(page, pairs, [&](std::size_t i) {
        // The series number picks the colour, not the position in the list: with three colours,
        // series 5 takes colors[2].
        const std::uint64_t c = colors[pairs[i].first % colors.size()];
        return kit::hex_color(static_cast<std::uint32_t>(c & 0xFFFFFF));
    });
}

std::string apply_color_hex(std::string page, std::string_view color) {
    const auto pairs = collect_series_colors(page);
    if (pairs.empty()) return page;
    // The colour lands in attributes, style rules and scripts alike: as
    // entities it cannot leave any of them, and a valid CSS colour has none
    // of the five characters.
    const std::string safe = kit::escape_xml(color);
    return replace_colours(page, pairs, [&](std::size_t) { return safe; });
}

std::string apply_gradient(std::string page, std::optional<std::string_view> scale) {
    std::string fragment = "<script>";
    // Without a scale no global is written here, and the script then uses density unless the page
    // already sets one.
    if (scale) {
        fragment += "window.__tw_gradient__={scale:";
        kit::put_json_str(fragment, *scale);
        fragment += "};";
    }
    fragment += VALUE_COLOUR_SCRIPT;
    fragment += "</script></body>";
    return hover::inject_before_body(std::move(page), fragment);
}

template <class P>
P apply_zscore_heat_on(P page) {
    std::string fragment = "<script>window.__tw_zscore_heat__=true;";
    fragment += ZSCORE_SCRIPT;
    fragment += "</script>";
    // The script reads the plot box section's twBarRule by hand.
    return put_with_kit(std::move(page), kit_of_imports("box"), fragment);
}

std::string apply_zscore_heat(std::string page) { return apply_zscore_heat_on(std::move(page)); }
html::Page apply_zscore_heat(html::Page page) { return apply_zscore_heat_on(std::move(page)); }

std::string apply_color_bindings(std::string page) {
    // No snapshot means the bindings could not be read, which is reported on stderr; an empty one
    // is the normal case of no bindings. Both return the page as it came.
    const std::optional<std::vector<config::color_bindings::Binding>> bindings = config::color_bindings::snapshot();
    if (!bindings) {
        std::fputs(
            "tarnwick: global color-bindings mutex poisoned in apply_color_bindings -- returning the chart "
            "with no color bindings applied\n",
            stderr);
        return page;
    }
    if (bindings->empty()) return page;
    std::string fragment = config::color_bindings::binding_script(*bindings);
    fragment += "</body>";
    return hover::inject_before_body(std::move(page), fragment);
}

}  // namespace tarn::apply
