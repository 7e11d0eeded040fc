#include "services/plot/canvas_points/canvas_points_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/minmax.h"
#include "kit/base64.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/canvas_points/live_hooks.h"
#include "services/plot/canvas_points/nearest_grid.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/canvas_points/page_frame.h"
#include "services/plot/html/page_shell.h"

namespace tarn::canvas_points {

namespace {

// Value labels: from 1000 up rounded with the browser's digit grouping,
// smaller values to at most two decimals.
constexpr std::string_view FMT =
    "function fmt(v){return Math.abs(v)>=1000?Math.round(v).toLocaleString():"
    "(Math.round(v*100)/100).toString();}";
// The same on a page one of whose axes takes more decimals (axis_decimals):
// its labels name them (`fmt(v,d)`), in the fixed form.
constexpr std::string_view FMT_DECIMALS =
    "function fmt(v,d){return Math.abs(v)>=1000?Math.round(v).toLocaleString():"
    "d?v.toFixed(d):(Math.round(v*100)/100).toString();}";

// `,d` after a label's value where its axis takes d > 2 decimals, else nothing.
void put_decimals_arg(std::string& page, int decimals) {
    if (decimals <= 2) return;
    page += ',';
    kit::put_int(page, decimals);
}

// The data range visible in the plot box under the current zoom and pan.
constexpr std::string_view VIS_RANGE =
    "function visRange(){var lx0=Math.max(0,(0-offX)/scale),lx1=Math.min(pW,(pW-offX)/scale),"
    "ly0=Math.max(0,(0-offY)/scale),ly1=Math.min(pH,(pH-offY)/scale);"
    "return[minX+lx0/pW*rX,minX+lx1/pW*rX,maxY-ly1/pH*rY,maxY-ly0/pH*rY];}";

// draw(), up to the title (written in between when there is one).
constexpr std::string_view DRAW_START =
    "function draw(){ctx.setTransform(1,0,0,1,0,0);ctx.clearRect(0,0,W,H);ctx.fillStyle='#ffffff';"
    "ctx.fillRect(0,0,W,H);ctx.font='11px Arial,sans-serif';ctx.fillStyle='#1a202c';ctx.textAlign='center';";

// The rest of draw(): ticks placed with the same transform as the points, so
// a label always stands at the screen position of the value it names.
constexpr std::string_view DRAW_REST =
    "var r=visRange();ctx.strokeStyle='#e2e8f0';ctx.fillStyle='#6b7280';ctx.font='9px Arial,sans-serif';"
    "for(var i=0;i<=5;i++){var dx=r[0]+i/5*(r[1]-r[0]);var sx=pL+(dx-minX)/rX*pW*scale+offX;"
    "if(sx<pL-1||sx>pL+pW+1)continue;"
    "if(GL){ctx.beginPath();ctx.moveTo(sx,pT);ctx.lineTo(sx,pT+pH);ctx.stroke();}"
    "ctx.fillText(fmt(dx";
constexpr std::string_view DRAW_REST_Y =
    "),sx,pT+pH+14);}"
    "ctx.textAlign='right';"
    "for(var i=0;i<=5;i++){var dy=r[2]+i/5*(r[3]-r[2]);var sy=pT+offY+(pH-(dy-minY)/rY*pH)*scale;"
    "if(sy<pT-1||sy>pT+pH+1)continue;"
    "if(GL){ctx.beginPath();ctx.moveTo(pL,sy);ctx.lineTo(pL+pW,sy);ctx.stroke();}"
    "ctx.fillText(fmt(dy";
constexpr std::string_view DRAW_REST_END =
    "),pL-6,sy+3);}"
    "ctx.strokeStyle='#64748b';ctx.beginPath();ctx.moveTo(pL,pT);ctx.lineTo(pL,pT+pH);"
    "ctx.lineTo(pL+pW,pT+pH);ctx.stroke();"
    "ctx.fillStyle='#374151';ctx.textAlign='center';if(XL)ctx.fillText(XL,pL+pW/2,H-6);"
    "if(YL){ctx.save();ctx.translate(14,pT+pH/2);ctx.rotate(-Math.PI/2);ctx.fillText(YL,0,0);ctx.restore();}"
    "ctx.save();ctx.beginPath();ctx.rect(pL,pT,pW,pH);ctx.clip();ctx.translate(pL+offX,pT+offY);"
    "ctx.scale(scale,scale);"
    "if(MODE===1){ctx.strokeStyle=COLOR;ctx.lineWidth=Math.max(0.6,1.6/scale);ctx.beginPath();"
    "for(var i=0;i<N;i++){if(i===0)ctx.moveTo(PTS[0],PTS[1]);else ctx.lineTo(PTS[i*2],PTS[i*2+1]);}"
    "ctx.stroke();}"
    "else{ctx.fillStyle=COLOR;var r2=Math.max(0.8,2.2/scale);"
    "for(var i=0;i<N;i++){ctx.beginPath();ctx.arc(PTS[i*2],PTS[i*2+1],r2,0,6.2832);ctx.fill();}}"
    "ctx.restore();}";

// Zoom about a canvas point that stays put; scale stays within 1..maxScale.
// Then the pointer: wheel zoom, mouse drag, nearest-point tooltip, reset on
// double click, and the same by touch (pan, pinch, tap, double tap).
constexpr std::string_view INTERACTION =
    "function zoomAt(mx,my,f){var lx=(mx-pL-offX)/scale,ly=(my-pT-offY)/scale;"
    "scale=Math.min(maxScale,Math.max(1,scale*f));offX=mx-pL-lx*scale;offY=my-pT-ly*scale;draw();}"
    "function resetView(){scale=1;offX=0;offY=0;draw();}"
    "cv.addEventListener('wheel',function(e){e.preventDefault();var b=cv.getBoundingClientRect();"
    "zoomAt(e.clientX-b.left,e.clientY-b.top,e.deltaY<0?1.18:1/1.18);},{passive:false});"
    "var dragging=false,lastX=0,lastY=0;"
    "cv.addEventListener('mousedown',function(e){dragging=true;lastX=e.clientX;lastY=e.clientY;"
    "cv.style.cursor='grabbing';});"
    "window.addEventListener('mouseup',function(){dragging=false;cv.style.cursor='grab';});"
    "function hideTip(){tip.style.opacity='0';}"
    "function showNearest(mx,my){if(mx<pL||mx>pL+pW||my<pT||my>pT+pH){hideTip();return;}"
    "var bi=nearest((mx-pL-offX)/scale,(my-pT-offY)/scale);if(bi<0){hideTip();return;}"
    "var dx=minX+(PTS[bi*2]/pW)*rX,dy=maxY-(PTS[bi*2+1]/pH)*rY;"
    "tip.innerHTML='<b>'+fmt(dx";
constexpr std::string_view INTERACTION_Y = ")+'</b>, '+fmt(dy";
constexpr std::string_view INTERACTION_END =
    ");tip.style.left=(mx+12)+'px';tip.style.top=(my-8)+'px';"
    "tip.style.opacity='1';}"
    "function pan(x,y){offX+=x-lastX;offY+=y-lastY;lastX=x;lastY=y;draw();hideTip();}"
    "cv.addEventListener('mousemove',function(e){if(dragging){pan(e.clientX,e.clientY);return;}"
    "var b=cv.getBoundingClientRect();showNearest(e.clientX-b.left,e.clientY-b.top);});"
    "cv.addEventListener('mouseleave',hideTip);"
    "cv.addEventListener('dblclick',resetView);"
    "var tDist=0,tLastTap=0,tMoved=false,tTimer=0;"
    "function tSpan(t){var dx=t[0].clientX-t[1].clientX,dy=t[0].clientY-t[1].clientY;"
    "return Math.sqrt(dx*dx+dy*dy);}"
    "cv.addEventListener('touchstart',function(e){e.preventDefault();tMoved=false;"
    "if(e.touches.length===1){dragging=true;lastX=e.touches[0].clientX;lastY=e.touches[0].clientY;}"
    "else if(e.touches.length===2){dragging=false;tDist=tSpan(e.touches);}},{passive:false});"
    "cv.addEventListener('touchmove',function(e){e.preventDefault();tMoved=true;"
    "if(e.touches.length===1&&dragging){pan(e.touches[0].clientX,e.touches[0].clientY);}"
    "else if(e.touches.length===2){var nd=tSpan(e.touches);if(tDist>0){var b=cv.getBoundingClientRect();"
    "zoomAt((e.touches[0].clientX+e.touches[1].clientX)/2-b.left,"
    "(e.touches[0].clientY+e.touches[1].clientY)/2-b.top,nd/tDist);}tDist=nd;}},{passive:false});"
    "cv.addEventListener('touchend',function(e){dragging=false;tDist=0;"
    "if(tMoved||e.changedTouches.length!==1)return;var now=Date.now();"
    "if(now-tLastTap<320){resetView();tLastTap=0;e.preventDefault();return;}"
    "tLastTap=now;var t=e.changedTouches[0],b=cv.getBoundingClientRect();"
    "showNearest(t.clientX-b.left,t.clientY-b.top);clearTimeout(tTimer);tTimer=setTimeout(hideTip,2200);});";

// Whether every point stands at its index (x = i): the line of a list of
// values, whose points the overlays can place from the values alone.
bool at_index(std::span<const double> xs) {
    if (xs.empty()) return false;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] != static_cast<double>(i)) return false;
    }
    return true;
}

// The pixel offsets of a line's points, made by the page from the values it
// carries: the server's packing (pack_points_i16_raw) with the same constants
// (X0, SX, Y0, SY, written exactly) and the same steps, so the page draws
// what the packed points would have drawn. An Int16Array store truncates
// towards zero and takes a NaN as 0, as the server's saturating cast does.
constexpr std::string_view VALUE_POINTS =
    "function px16(v){return v>=32767?32767:v<=-32768?-32768:v;}"
    "function valuePts(vs){var a=new Int16Array(2*vs.length);for(var i=0;i<vs.length;i++){"
    "a[2*i]=px16((i-X0)*SX);a[2*i+1]=px16(pH-(vs[i]-Y0)*SY);}return a;}";

}  // namespace

NativePage render_canvas_points_html_id(const CanvasPointsOpts& opts, std::span<const double> xs,
                                        std::span<const double> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    const simd_ops::MinMax ex = simd_ops::find_minmax(xs);
    const simd_ops::MinMax ey = simd_ops::find_minmax(ys);
    const double rx = range_at_least(ex.max - ex.min, 1e-9);
    const double ry = range_at_least(ey.max - ey.min, 1e-9);
    const std::int64_t pw = plot_side(opts.width, 76);
    const std::int64_t ph = plot_side(opts.height, 84);
    // Labels take more decimals where two would write neighbouring ticks
    // alike; the scale constants are then written exactly.
    const int x_decimals = axis_decimals(ex.max - ex.min);
    const int y_decimals = axis_decimals(ey.max - ey.min);
    // A line at its indices carries its values whole, once: the page draws
    // from them and the overlays read them. Any other series carries its
    // packed points only.
    const bool whole = opts.carries_values;
    const std::string points =
        whole ? std::string()
              : pack_points_i16_raw(xs, ys, ex.min, rx, ey.min, ry, kit::clamp_i32(pw), kit::clamp_i32(ph));
    const WholeValues values = whole ? whole_values(ys.first(n)) : WholeValues{};

    NativePage out;
    out.id = hover::next_chart_id();
    std::string& page = out.page;
    // Reserved once, so the page of a long line is never copied as it grows:
    // the points or the values, the page's own text (its markup and script, about
    // 32 kB) and its names, at most six bytes a byte once escaped.
    constexpr std::size_t OWN_TEXT_BYTES = 48 << 10;
    const std::size_t names = opts.title.size() + opts.x_label.size() + opts.y_label.size();
    page.reserve(kit::base64_len(points.size() + values.bytes.size()) + OWN_TEXT_BYTES + 6 * names);

    hover::html_prefix(page, opts.title, out.id);
    const CanvasMarkup markup{opts.title.empty() ? std::string_view("2D chart") : opts.title,
                              "display:block;cursor:grab;touch-action:none", ".12s", {}};
    put_canvas_open(page, out.id, markup.aria_label);
    if (opts.carries_values) {
        put_overlay_attrs(page, pw, ph, ey.min, ey.max);
        put_decimals_attr(page, y_decimals);
    }
    put_canvas_close(page, out.id, opts.width, opts.height, markup);
    page += "<script>(function(){";

    put_canvas_handles(page, out.id);
    put_plot_header(page, pw, ph, opts.width, opts.height);
    page += ",minX=";
    put_scale_number(page, ex.min, x_decimals);
    page += ",maxX=";
    put_scale_number(page, ex.max, x_decimals);
    page += ",rX=";
    put_scale_number(page, rx, x_decimals);  // positive: never signed
    page += ",minY=";
    put_scale_number(page, ey.min, y_decimals);
    page += ",maxY=";
    put_scale_number(page, ey.max, y_decimals);
    page += ",rY=";
    put_scale_number(page, ry, y_decimals);
    page += ",N=";
    kit::put_uint(page, n);
    if (whole) {
        page += ",X0=";
        kit::put_script_number(page, ex.min);
        page += ",SX=";
        kit::put_script_number(page, static_cast<double>(kit::clamp_i32(pw)) / range_at_least(rx, 1e-12));
        page += ",Y0=";
        kit::put_script_number(page, ey.min);
        page += ",SY=";
        kit::put_script_number(page, static_cast<double>(kit::clamp_i32(ph)) / range_at_least(ry, 1e-12));
    }
    page += ",MODE=";
    kit::put_int(page, opts.mode);
    page += opts.gridlines ? ",GL=1,COLOR='" : ",GL=0,COLOR='";
    kit::put_hex_color(page, opts.color);
    page += "',XL=";
    kit::push_js_quoted(page, opts.x_label);
    page += ",YL=";
    kit::push_js_quoted(page, opts.y_label);
    page += ';';

    page += B64_DECODER;
    if (whole) {
        // The values are published on the canvas for the overlays' layer.
        page += B64_VALUES_DECODER;
        page += VALUE_POINTS;
        page += "var VALS=b64v('";
        b64_append(page, values.bytes);
        page += values.width == 4 ? "',4" : "',8";
        if (values.decimals >= 0) {
            page += ',';
            kit::put_int(page, values.decimals);
        }
        page += ')';
        page += ",PTS=valuePts(VALS);cv.twValues=VALS;";
    } else {
        page += "var PTS=b64('";
        b64_append(page, points);
        page += "');";
    }
    push_delta_patch_js(page, out.id, "PTS");
    page += "var scale=1,offX=0,offY=0,maxScale=200;";
    page += x_decimals > 2 || y_decimals > 2 ? FMT_DECIMALS : FMT;
    page += VIS_RANGE;
    page += DRAW_START;
    if (!opts.title.empty()) {
        page += "ctx.font='700 15px -apple-system,Arial,sans-serif';ctx.fillText(";
        kit::push_js_quoted(page, opts.title);
        page += ",W/2,22);";
    }
    page += DRAW_REST;
    put_decimals_arg(page, x_decimals);
    page += DRAW_REST_Y;
    put_decimals_arg(page, y_decimals);
    page += DRAW_REST_END;
    nearest_grid_js(page, "PTS[i*2]", "PTS[i*2+1]", "0", "0", "", "");
    page += INTERACTION;
    put_decimals_arg(page, x_decimals);
    page += INTERACTION_Y;
    put_decimals_arg(page, y_decimals);
    page += INTERACTION_END;
    page += "draw();})();</script>";
    hover::html_suffix(page, out.id, "[]");
    return out;
}

NativePage render_line_family_native_id(std::string_view title, std::span<const double> xs, std::span<const double> ys,
                                        const records::NativeChartOpts& opts) {
    CanvasPointsOpts o;
    o.title = title;
    o.x_label = opts.x_label;
    o.y_label = opts.y_label;
    o.width = opts.width;
    o.height = opts.height;
    o.mode = 1;
    o.color = opts.color_hex != 0 ? opts.color_hex : 0x636EFA;
    o.gridlines = opts.gridlines;
    o.carries_values = at_index(xs.first(std::min(xs.size(), ys.size())));
    return render_canvas_points_html_id(o, xs, ys);
}

}  // namespace tarn::canvas_points
