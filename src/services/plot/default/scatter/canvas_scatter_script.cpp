#include "services/plot/default/scatter/canvas_scatter_script.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/canvas_points/nearest_grid.h"

namespace tarn::scatter {

namespace {

// Background, grid lines at 20 % to 100 % of the plot height, the two axes and
// the tick labels (whole numbers from 1000 up, else the fixed form with the
// axis's decimals, written between the pieces).
constexpr std::string_view DRAW_FRAME =
    "function draw(){ctx.fillStyle='#fff';ctx.fillRect(0,0,W,H);"
    "if(GL){ctx.strokeStyle='#e2e8f0';ctx.lineWidth=0.5;for(var i=1;i<=5;i++){"
    "var gy=pT+Math.round((1-i/5)*pH);ctx.beginPath();ctx.moveTo(pL,gy);ctx.lineTo(pL+pW,gy);ctx.stroke();}}"
    "ctx.strokeStyle='#cbd5e1';ctx.lineWidth=1;ctx.beginPath();ctx.moveTo(pL,pT);ctx.lineTo(pL,pT+pH);"
    "ctx.stroke();ctx.beginPath();ctx.moveTo(pL,pT+pH);ctx.lineTo(pL+pW,pT+pH);ctx.stroke();"
    "ctx.fillStyle='#6b7280';ctx.font='9px Arial';ctx.textAlign='end';"
    "for(var i=0;i<=5;i++){var f=i/5,v=minY+f*rY,yp=pT+Math.round((1-f)*pH);"
    "ctx.fillText(v>=1000?String(Math.round(v)):v.toFixed(";
constexpr std::string_view DRAW_FRAME_X =
    "),pL-4,yp+3);}"
    "ctx.textAlign='center';"
    "for(var i=0;i<=5;i++){var f=i/5,v=minX+f*rX,xp=pL+Math.round(f*pW);"
    "ctx.fillText(v>=1000?String(Math.round(v)):v.toFixed(";
constexpr std::string_view DRAW_FRAME_END = "),xp,pT+pH+14);}";

// Every group in its own colour, hidden ones left out; later groups paint
// over earlier ones.
constexpr std::string_view DRAW_POINTS =
    "for(var gi=0;gi<GDD.length;gi++){if(hidden[gi])continue;ctx.fillStyle=GC[gi]||GC[0];"
    "var a=GDD[gi];for(var j=0;j<a.length;j+=2)ctx.fillRect(pL+a[j],pT+a[j+1],2,2);}";

// The hover grid gets a scope of its own: its cell count GC would otherwise
// overwrite the colour list GC. The page's GDIRTY (set by the live hook) is
// handed on to the grid's own flag at the next query.
constexpr std::string_view GRID_SCOPE_OPEN = "var GDIRTY=1;var _grid=(function(){";
constexpr std::string_view GRID_SCOPE_CLOSE =
    "return{q:nearest,mark:function(){GDIRTY=1;}};})();"
    "function nearest(qx,qy){if(GDIRTY){_grid.mark();GDIRTY=0;}return _grid.q(qx,qy);}";

// Tooltip after the pointer rests 60 ms within 20 pixels of a visible point;
// values rebuilt from the pixel position, the group name as text.
constexpr std::string_view HOVER =
    "function hideTip(){clearTimeout(_htimer);tip.style.opacity=0;}"
    "cv.addEventListener('mousemove',function(e){var b=cv.getBoundingClientRect(),mx=e.clientX-b.left,"
    "my=e.clientY-b.top;if(mx<pL||mx>pL+pW||my<pT||my>pT+pH){hideTip();return;}"
    "clearTimeout(_htimer);_htimer=setTimeout(function(){var bi=nearest(mx,my);"
    "if(bi<0){tip.style.opacity=0;return;}var best=allPts[bi],ex=best[1]-mx,ey=best[2]-my;"
    "if(ex*ex+ey*ey>400){tip.style.opacity=0;return;}"
    "var xv=((best[1]-pL)/pW*rX+minX).toFixed(";
constexpr std::string_view HOVER_Y = "),yv=((1-(best[2]-pT)/pH)*rY+minY).toFixed(";
constexpr std::string_view HOVER_END =
    ");"
    "tip.innerHTML='<b>x:</b> '+xv+'&nbsp;&nbsp;<b>y:</b> '+yv;"
    "var name=GN[best[0]];if(name){tip.appendChild(document.createElement('br'));"
    "var sp=document.createElement('span');sp.style.color='#94a3b8';sp.textContent=name;tip.appendChild(sp);}"
    "var left=best[1]+12,top=best[2]-28;if(left+160>W)left=best[1]-170;if(top<0)top=best[2]+8;"
    "tip.style.left=left+'px';tip.style.top=top+'px';tip.style.opacity=1;},60);});"
    "cv.addEventListener('mouseleave',hideTip);";

}  // namespace

void put_canvas_scatter_script(std::string& page, const CanvasScatterScript& s) {
    page += DRAW_FRAME;
    kit::put_int(page, s.y_decimals);
    page += DRAW_FRAME_X;
    kit::put_int(page, s.x_decimals);
    page += DRAW_FRAME_END;
    if (!s.y_label.empty()) {
        page +=
            "ctx.save();ctx.translate(14,pT+pH/2);ctx.rotate(-Math.PI/2);ctx.font='11px Arial';"
            "ctx.fillStyle='#374151';ctx.textAlign='center';ctx.fillText(";
        kit::push_js_quoted(page, s.y_label);
        page += ",0,0);ctx.restore();";
    }
    if (!s.x_label.empty()) {
        page += "ctx.font='11px Arial';ctx.fillStyle='#374151';ctx.textAlign='center';ctx.fillText(";
        kit::push_js_quoted(page, s.x_label);
        page += ",pL+pW/2,H-4);";
    }
    if (!s.title.empty()) {
        page +=
            "ctx.font='700 14px -apple-system,Arial,sans-serif';ctx.fillStyle='#1a202c';"
            "ctx.textAlign='center';ctx.fillText(";
        kit::push_js_quoted(page, s.title);
        page += ",W/2,22);";
    }
    page += DRAW_POINTS;
    if (s.curve != nullptr && s.curve->has_value()) {
        page += "ctx.strokeStyle='#ef4444';ctx.lineWidth=2;ctx.setLineDash([8,4]);ctx.beginPath();";
        bool first = true;
        for (const auto& [px, py] : **s.curve) {
            page += first ? "ctx.moveTo(" : "ctx.lineTo(";
            first = false;
            kit::put_int(page, px);
            page += ',';
            kit::put_int(page, py);
            page += ");";
        }
        page += "ctx.stroke();ctx.setLineDash([]);";
    }
    page += "ctx.fillStyle='#6b7280';ctx.font='10px Arial';ctx.textAlign='left';ctx.fillText('n=";
    kit::put_uint(page, s.points);
    page += "',pL+4,pT+pH-8);";

    // The legend: a faded dot for a switched-off group, its label at full strength.
    const std::int64_t dot_x = s.plot_width + 74;
    const std::int64_t label_x = s.plot_width + 85;
    if (s.grouped) {
        page += "ctx.textAlign='left';ctx.font='11px Arial';";
        for (std::size_t gi = 0; gi < s.group_colours.size(); ++gi) {
            const std::int64_t row = 22 * static_cast<std::int64_t>(gi);
            page += "ctx.globalAlpha=hidden[";
            kit::put_uint(page, gi);
            page += "]?0.28:1;ctx.fillStyle='";
            page += s.group_colours[gi];
            page += "';ctx.beginPath();ctx.arc(";
            kit::put_int(page, dot_x);
            page += ',';
            kit::put_int(page, 50 + row);
            page += ",6,0,Math.PI*2);ctx.fill();ctx.globalAlpha=1;ctx.fillStyle='#374151';if(GN[";
            kit::put_uint(page, gi);
            page += "])ctx.fillText(GN[";
            kit::put_uint(page, gi);
            page += "],";
            kit::put_int(page, label_x);
            page += ',';
            kit::put_int(page, 55 + row);
            page += ");";
        }
        page += "ctx.globalAlpha=1;";
    }
    page += "}draw();";

    // A click inside a legend entry's hit box (edges included) flips its group.
    if (s.grouped) {
        page +=
            "cv.addEventListener('click',function(e){var b=cv.getBoundingClientRect(),mx=e.clientX-b.left,"
            "my=e.clientY-b.top,lx=";
        kit::put_int(page, s.plot_width + 68);
        page += ",lt=44,ng=";
        kit::put_uint(page, s.group_colours.size());
        page +=
            ";for(var gi=0;gi<ng;gi++){var top=lt+22*gi;"
            "if(mx>=lx&&mx<=lx+150&&my>=top&&my<=top+18){hidden[gi]=!hidden[gi];draw();return;}}});";
    }

    page += "var _htimer=0,allPts=[];";
    page += GRID_SCOPE_OPEN;
    canvas_points::nearest_grid_js(page, "allPts[i][1]", "allPts[i][2]", "pL", "pT", "hidden[allPts[i][0]]",
                                   "allPts=[];for(var gi=0;gi<GD.length;gi++){if(!GD[gi])continue;var a=GDD[gi];"
                                   "for(var _j=0;_j<a.length;_j+=2)allPts.push([gi,pL+a[_j],pT+a[_j+1]]);}");
    page += GRID_SCOPE_CLOSE;
    page += HOVER;
    kit::put_int(page, s.x_decimals);
    page += HOVER_Y;
    kit::put_int(page, s.y_decimals);
    page += HOVER_END;
}

}  // namespace tarn::scatter
