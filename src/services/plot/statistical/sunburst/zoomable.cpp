/*
 * Builds the drill-down page: the layout is turned into parallel script arrays, these are filled
 * into a script template, and the script follows an almost empty SVG that it draws into. In the
 * browser the script keeps the current view and a stack of earlier ones. Clicking a slice with
 * children pushes the view and animates to that slice's angles and depth; clicking the centre pops
 * the last one. Arrays must agree entry by entry, and the opacities used here to choose label ink
 * must agree with those the script draws with.
 */
#include "services/plot/statistical/sunburst/zoomable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/icicle/common.h"

namespace tarn::sunburst::zoomable {

namespace {

// The drill-down script. Views are {a0, a1, vd}: the angular window spread
// over the whole turn and the depth shown on the innermost ring; the rings
// above that depth shrink into the hole, so that no slice is drawn over
// another.
constexpr std::string_view SCRIPT =
    "(function(){"
    "var HOLE=__HOLE__,RW=__RW__,CX=__CX__,CY=__CY__,RMAX=__RMAX__;"
    "var X0=__X0__,X1=__X1__,Y=__Y__,COL=__COL__,LAB=__LAB__,HC=__HC__,INKS=__INKS__,INK=__INK__,N=X0.length;"
    "var PI=Math.PI,TAU=2*PI,NS='http://www.w3.org/2000/svg';"
    "var svg=document.getElementById('tw-z');if(!svg)return;"
    "var FULL={a0:-PI/2,a1:3*PI/2,vd:0},cur=FULL,hist=[],anim=0;"
    "function el(t,a){var e=document.createElementNS(NS,t);for(var k in a)e.setAttribute(k,a[k]);return e;}"
    "function pt(r,a){return (r*Math.cos(a)).toFixed(2)+' '+(r*Math.sin(a)).toFixed(2);}"
    "function place(i,v){var sp=v.a1-v.a0;if(!(sp>=1e-9))return null;"
    "var t0=Math.min(1,Math.max(0,(X0[i]-v.a0)/sp)),t1=Math.min(1,Math.max(0,(X1[i]-v.a0)/sp));"
    "var x0=-PI/2+TAU*t0,x1=-PI/2+TAU*t1,ny=Y[i]-v.vd,r0=HOLE+Math.max(0,ny)*RW,r1=HOLE+(ny+1)*RW-1;"
    "var vis=x1-x0>5e-4&&r1>HOLE;"
    "return {x0:x0,x1:x1,r0:r0,r1:r1,vis:vis,lab:vis&&r1-r0>=12&&(r0+r1)/2*(x1-x0)>=40};}"
    // A whole turn is two half arcs on each radius: an arc whose ends
    // coincide is not drawn.
    "function arc(r,f,s,a){return ' A '+r+' '+r+' 0 '+f+' '+s+' '+pt(r,a);}"
    "function path(q){if(!q.vis)return '';"
    "if(q.x1-q.x0>=TAU-1e-9){var m=(q.x0+q.x1)/2;"
    "return 'M '+pt(q.r0,q.x0)+arc(q.r0,0,1,m)+arc(q.r0,0,1,q.x1)+' L '+pt(q.r1,q.x1)+arc(q.r1,0,0,m)"
    "+arc(q.r1,0,0,q.x0)+' Z';}"
    "var f=q.x1-q.x0>PI?1:0;"
    "return 'M '+pt(q.r0,q.x0)+arc(q.r0,f,1,q.x1)+' L '+pt(q.r1,q.x1)+arc(q.r1,f,0,q.x0)+' Z';}"
    "var g=el('g',{transform:'translate('+CX+','+CY+')'});svg.appendChild(g);"
    "g.appendChild(el('circle',{r:Math.max(HOLE-1,0),fill:'#ffffff','pointer-events':'none'}));"
    "var P=[],L=[];"
    "for(var i=0;i<N;i++){(function(i){"
    "var p=el('path',{fill:COL[i],'fill-opacity':'0.88',stroke:'rgba(255,255,255,0.5)','stroke-width':'0.8'});"
    "p.style.cursor=HC[i]?'pointer':'default';"
    "p.addEventListener('mouseenter',function(){hl(i);});"
    "p.addEventListener('mouseleave',function(){draw(cur);});"
    "p.addEventListener('click',function(){if(HC[i])zoom(i);});"
    "var t=el('text',{'text-anchor':'middle',dy:'0.35em','font-family':'-apple-system,Arial,sans-serif',"
    "'font-size':'10',fill:INKS[INK[i]],'pointer-events':'none'});t.textContent=LAB[i];"
    "g.appendChild(p);g.appendChild(t);P.push(p);L.push(t);})(i);}"
    "var back=el('circle',{r:Math.max(HOLE-2,0),fill:'rgba(0,0,0,0.04)','pointer-events':'all'});"
    "back.style.cursor='pointer';back.addEventListener('click',function(){up();});g.appendChild(back);"
    "var sign=el('text',{'text-anchor':'middle',dy:'0.35em','font-size':'18',fill:'rgba(80,80,80,0.5)',"
    "'pointer-events':'none'});g.appendChild(sign);"
    "function draw(v){for(var i=0;i<N;i++){var q=place(i,v),p=P[i],t=L[i];"
    "if(q&&q.vis){p.setAttribute('d',path(q));p.setAttribute('fill-opacity','0.88');"
    "p.setAttribute('pointer-events','auto');}"
    "else{p.setAttribute('d','');p.setAttribute('fill-opacity','0');p.setAttribute('pointer-events','none');}"
    "if(q&&q.lab){var m=(q.x0+q.x1)/2,R=window.__twKit__.twRotate;"
    "t.setAttribute('transform',R(m*180/PI)+' translate('+((q.r0+q.r1)/2)+',0) '+R(m>PI/2?180:0));"
    "t.setAttribute('font-size',Math.min(11,Math.max(7,0.38*(q.r1-q.r0))).toFixed(1));"
    "fit(i,q.r1-q.r0-4);t.setAttribute('fill',ink(i));}"
    "else t.setAttribute('fill','rgba(0,0,0,0)');}}"
    // A name longer than its ring is wide is shortened to it with an
    // ellipsis, its whole text kept on the label and in its slice's tooltip;
    // fitted again only when its room or size changes.
    "function fit(i,room){var t=L[i],key=t.getAttribute('font-size')+'|'+Math.floor(room/2);"
    "if(t.twFit===key)return;t.twFit=key;t.textContent=LAB[i];var tip=P[i].querySelector('title');"
    "if(t.getComputedTextLength()<=room){if(tip)tip.remove();t.removeAttribute('data-tw-full');return;}"
    "var c=Array.from(LAB[i]),lo=0,hi=c.length,E=String.fromCharCode(8230);"
    "while(lo<hi){var m=(lo+hi+1)>>1;t.textContent=c.slice(0,m).join('')+E;"
    "if(t.getComputedTextLength()<=room)lo=m;else hi=m-1;}"
    "t.textContent=lo?c.slice(0,lo).join('').replace(/\\s+$/,'')+E:'';t.setAttribute('data-tw-full',LAB[i]);"
    "if(!tip){tip=el('title',{});P[i].appendChild(tip);}tip.textContent=LAB[i];}"
    // A background method paints the picture's ground after it was built
    // (and brings the kit's ink): a label is inked for its slice over that
    // ground, once a label and ground.
    "var bg=svg.querySelector('.tw-bg'),gb='',memo={};"
    "function rgb(c){return c.charAt(0)==='#'?[1,3,5].map(function(k){return parseInt(c.substr(k,2),16);})"
    ":c.match(/[\\d.]+/g).slice(0,3).map(Number);}"
    "function ink(i){var K=window.__twKit__,c=INKS[INK[i]];if(!K.twInkOn||!bg)return c;"
    "var b=getComputedStyle(bg).fill;if(b!==gb){gb=b;memo={};}if(memo[i])return memo[i];"
    "var u=rgb(b),s=rgb(COL[i]).map(function(v,k){return v*0.88+u[k]*0.12;}),l=rgb(c);"
    "return memo[i]=K.twContrast(l,s)>=4.5?c:'rgb('+K.twInkOn(l,s,4.6).map(Math.round).join(',')+')';}"
    "function hl(i){for(var j=0;j<N;j++){if(P[j].getAttribute('pointer-events')==='none')continue;"
    "var on=j===i||(X0[j]<=X0[i]+1e-6&&X1[j]>=X1[i]-1e-6&&Y[j]<Y[i])"
    "||(X0[j]>=X0[i]-1e-6&&X1[j]<=X1[i]+1e-6&&Y[j]>Y[i]);"
    "P[j].setAttribute('fill-opacity',on?'1':'0.18');}}"
    "function go(to){if(anim)cancelAnimationFrame(anim);var from=cur,start=null;"
    "function step(now){if(start===null)start=now;var e=Math.min((now-start)/680,1);"
    "var k=e<0.5?2*e*e:(4-2*e)*e-1;"
    "draw({a0:from.a0+(to.a0-from.a0)*k,a1:from.a1+(to.a1-from.a1)*k,vd:from.vd+(to.vd-from.vd)*k});"
    "if(e<1)anim=requestAnimationFrame(step);else{anim=0;cur=to;draw(cur);}}"
    "anim=requestAnimationFrame(step);}"
    "function zoom(i){hist.push(cur);go({a0:X0[i],a1:X1[i],vd:Y[i]});sign.textContent='\\u2b06';}"
    "function up(){if(!hist.length)return;var v=hist.pop();go(v);sign.textContent=hist.length?'\\u2b06':'';}"
    "draw(cur);"
    "})();";

// The labels' own white, see-through a little.
constexpr std::string_view LABEL_WHITE = "rgba(255,255,255,0.92)";

// Pairs a template name with the text that replaces it. The text is only pointed to, so the
// strings must outlive the filling.
struct Placeholder {
    std::string_view name;
    const std::string* text;
};

// Five decimals of a radian are far finer than a pixel at these radii. The largest double has 309
// digits before the point, so any finite value fits the buffer with its sign and decimals.
void put_fixed5(std::string& out, double v) {
    char digits[400];
    const auto res = std::to_chars(digits, digits + sizeof(digits), v, std::chars_format::fixed, 5);
    out.append(digits, res.ptr);
}

std::uint32_t depth_colour(std::uint32_t base, std::uint32_t depth) {
    const double factor = depth <= 1 ? 1.0 : depth == 2 ? 0.78 : depth == 3 ? 0.62 : 0.5;
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double c = std::min(static_cast<double>((base >> shift) & 0xFF) * factor, 255.0);
        rgb |= static_cast<std::uint32_t>(c) << shift;
    }
    return rgb;
}

// The ink of a node's label as a script string: the labels' white, drawn at
// 0.92 on the node's colour at 0.88 over the white picture, where it reads
// there; else the fill ink, drawn whole (a see-through one may not reach the
// contrast at all).
std::string label_ink(std::uint32_t colour) {
    // The 0.88 here is the fill opacity the script gives a slice at rest, and the 0.92 below is
    // the alpha of the label white. Changing one of them without its partner would test the
    // contrast of colours that are not drawn.
    const std::uint32_t shown = kit::blend_colour(colour, 0.88, 0xffffff);
    std::string out = "\"";
    if (kit::reads_at(shown, 0xffffff, 0.92)) {
        out += LABEL_WHITE;
    } else {
        out += '#';
        icicle::common::put_hex6(out, kit::ink_on_fill(shown, 0xffffff));
    }
    out += '"';
    return out;
}

}  // namespace

// Writes the label as a quoted script string. The opening angle bracket is escaped along with
// quotes, backslashes and control characters, because a closing script tag inside a label would
// otherwise end the script element early.
void push_label_literal(std::string& out, std::string_view label) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (char ch : label) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the control test below. As unsigned values they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '"') {
            out += "\\\"";
        } else if (c < 0x20 || ch == '<') {
            // Characters on this path are below 0x40, so two hex digits after the fixed zeros are
            // enough: a newline becomes u000a after the backslash.
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Entry j of each per-node array describes the same node. Positions follow the breadth-first order
// with thin slices left out, so they are not input row numbers.
NodeArrays node_arrays(const SunburstSpec& spec, const common::Prepared& p) {
    // Has-children: every row's parent text (the empty one too) that names a label.
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(p.count);
    // When labels repeat, the last row with that label is the one marked as having children. The
    // keys are views into the layout's labels, which stay unchanged while the map is in use.
    for (std::size_t i = 0; i < p.count; ++i) index.insert_or_assign(p.labels[i], i);
    std::vector<bool> has_children(p.count, false);
    for (std::size_t k = 0; k < p.count; ++k)
        if (auto it = index.find(spec.parents[k]); it != index.end()) has_children[it->second] = true;

    std::vector<std::uint32_t> ink_colours;
    NodeArrays a;
    // The seven per-node arrays get their brackets and commas together, which keeps them equally
    // long. The ink list stays out because it has one entry per distinct colour, not per node.
    const auto all = {&a.x0, &a.x1, &a.y, &a.col, &a.lab, &a.hc, &a.ink};
    for (std::string* s : all) *s = "[";
    bool first = true;
    for (std::size_t i : p.order) {
        const auto [a0, a1] = p.angles[i];
        // Leaves out slices thinner than a millionth of a radian, and NaN spans too, since the
        // test is negated. This happens before anything is appended, so no array gains an entry
        // the others lack.
        if (!(a1 - a0 >= 1e-6)) continue;
        if (!first)
            for (std::string* s : all) *s += ',';
        first = false;
        put_fixed5(a.x0, a0);
        put_fixed5(a.x1, a1);
        kit::put_uint(a.y, p.depth[i]);
        const std::uint32_t colour = depth_colour(p.palette[p.branch[i] % p.palette.size()], p.depth[i]);
        a.col += "\"#";
        icicle::common::put_hex6(a.col, colour);
        a.col += '"';
        // The few colours of a ring's branches come back on every node: each
        // one's ink is found once.
        auto known = std::find(ink_colours.begin(), ink_colours.end(), colour);
        // A colour seen for the first time gets the next ink number. Nodes coloured A, A, B
        // produce the indices 0, 0, 1 and two ink entries.
        if (known == ink_colours.end()) {
            if (!ink_colours.empty()) a.inks += ',';
            a.inks += label_ink(colour);
            // The insertion may move the vector's storage, so the iterator is taken from its
            // result; the index below is then counted from the current beginning.
            known = ink_colours.insert(ink_colours.end(), colour);
        }
        kit::put_uint(a.ink, static_cast<std::uint64_t>(known - ink_colours.begin()));
        push_label_literal(a.lab, p.labels[i]);
        // The script reads this flag to decide whether a slice shows a pointer cursor and zooms
        // when clicked.
        a.hc += has_children[i] ? '1' : '0';
    }
    for (std::string* s : all) *s += ']';
    a.inks = '[' + a.inks + ']';
    return a;
}

// Copies the template once from left to right and puts in the texts on the way. Inserted text is
// never searched again, so a label that happens to read like a placeholder stays as it is.
std::string fill_script(const common::Prepared& p, const NodeArrays& a) {
    std::string hole, rw, cx, cy, rmax;
    kit::put_int(hole, p.r_hole);
    kit::put_int(rw, p.ring_width);
    kit::put_int(cx, p.cx);
    kit::put_int(cy, p.cy);
    kit::put_int(rmax, p.r_max);
    // The closing underscores are part of each name, so INK does not match where INKS stands, and
    // the order of the entries does not matter.
    const Placeholder fills[] = {
        {"__HOLE__", &hole}, {"__RW__", &rw},     {"__CX__", &cx},   {"__CY__", &cy},
        {"__X0__", &a.x0},   {"__X1__", &a.x1},   {"__Y__", &a.y},   {"__COL__", &a.col},
        {"__LAB__", &a.lab}, {"__RMAX__", &rmax}, {"__HC__", &a.hc},   {"__INKS__", &a.inks}, {"__INK__", &a.ink},
    };
    std::string out;
    out.reserve(SCRIPT.size() + a.x0.size() + a.x1.size() + a.y.size() + a.col.size() + a.lab.size() + a.hc.size() +
                a.ink.size() + a.inks.size());
    std::size_t at = 0;
    while (at < SCRIPT.size()) {
        const std::size_t mark = SCRIPT.find("__", at);
        if (mark == std::string_view::npos) {
            out.append(SCRIPT.substr(at));
            break;
        }
        out.append(SCRIPT.substr(at, mark - at));
        const Placeholder* hit = nullptr;
        for (const Placeholder& f : fills)
            if (SCRIPT.substr(mark).starts_with(f.name)) hit = &f;
        // Double underscores also occur in the script's own names, such as the kit object on
        // window. They are copied as they are and the search goes on behind them.
        if (hit == nullptr) {
            out.append("__");
            at = mark + 2;
        } else {
            out += *hit->text;
            // Skips the whole name, closing underscores included, so that these are not taken for
            // the start of another placeholder.
            at = mark + hit->name.size();
        }
    }
    return out;
}

// The SVG starts with nothing but its background rectangle; slices, labels and the centre are
// added by the script. The script looks up the element by its id as soon as it runs, so it has to
// come after the SVG in the page.
void render(std::string& out, const SunburstSpec& spec, const common::Prepared& p) {
    const std::string script = fill_script(p, node_arrays(spec, p));
    std::string body;
    body.reserve(script.size() + 256);
    body += R"(<svg id="tw-z" xmlns="http://www.w3.org/2000/svg" width=")";
    kit::put_int(body, spec.width);
    body += R"(" height=")";
    kit::put_int(body, spec.height);
    // The rings scale down to a window narrower than their picture (a
    // phone), which would cut their sides.
    body += R"(" viewBox="0 0 )";
    // The view box repeats the pixel size of the layout, so radii and centre in the script remain
    // valid when the browser shows the picture smaller.
    kit::put_int(body, spec.width);
    body += ' ';
    kit::put_int(body, spec.height);
    body += '"';
    kit::put_layout(body, kit::LAYOUT_NONE);
    // The script finds this rectangle by its class and reads its computed fill when it checks
    // label ink against a changed background.
    body +=
        R"( style="display:block;overflow:visible"><rect class="tw-bg" width="100%" height="100%"/></svg><script>)";
    body += script;
    body += "</script>";
    out.clear();
    common::rings_page(out, spec.title, body, spec.hover);
}

}  // namespace tarn::sunburst::zoomable
