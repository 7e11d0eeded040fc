/*
 * Builds the page as one string: two stacked canvases and a count box, then a single script
 * function that paints the frame, sets up WebGL and defines the host hooks. One chart id ends the
 * element ids and the hook names and so ties them together. The script pieces share local
 * variables, so their order matters: the plot header, gl, CAP and VALS must precede the constants
 * that use them. In the browser tw_push decodes a batch and calls tw_apply, which fills VALS and
 * sets DIRTY; the next animation frame uploads and draws.
 */
#include "services/plot/default/firehose/render_firehose.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/canvas_points/page_frame.h"
#include "services/plot/html/page_shell.h"

namespace tarn::firehose {

namespace {

// Leaves the quote after the id open, so that the caller can close it in HTML or in script.
void put_id(std::string& page, std::string_view prefix, std::uint64_t id) {
    page += prefix;
    kit::put_uint(page, id);
}

// The x of slot k comes from the vertex index, so no x buffer exists; a slot
// value a is a fraction of the plot height.
constexpr std::string_view SHADERS =
    "var vs='#version 300 es\\nin float aY;uniform float uCap;void main(){float i=float(gl_VertexID);"
    "float x=(i/max(uCap-1.0,1.0))*2.0-1.0;float y=aY*2.0-1.0;gl_Position=vec4(x,y,0.0,1.0);"
    "gl_PointSize=2.0;}',"
    "fs='#version 300 es\\nprecision mediump float;uniform vec4 uColor;out vec4 o;void main(){o=uColor;}';";

// The attribute location is bound before linking because it takes effect only at link time.
// bufferData allocates all CAP floats once, so later frames can overwrite them in place. uCap is
// set after useProgram, since uniform calls act on the program in use.
constexpr std::string_view PROGRAM =
    "function shader(t,src){var s=gl.createShader(t);gl.shaderSource(s,src);gl.compileShader(s);return s;}"
    "var prog=gl.createProgram();gl.attachShader(prog,shader(gl.VERTEX_SHADER,vs));"
    "gl.attachShader(prog,shader(gl.FRAGMENT_SHADER,fs));gl.bindAttribLocation(prog,0,'aY');"
    "gl.linkProgram(prog);gl.useProgram(prog);"
    "var buf=gl.createBuffer();gl.bindBuffer(gl.ARRAY_BUFFER,buf);gl.bufferData(gl.ARRAY_BUFFER,VALS,"
    "gl.DYNAMIC_DRAW);gl.enableVertexAttribArray(0);gl.vertexAttribPointer(0,1,gl.FLOAT,false,0,0);"
    "gl.uniform1f(gl.getUniformLocation(prog,'uCap'),CAP);var uColor=gl.getUniformLocation(prog,'uColor');";

// Uploads the ring buffer only when it changed, then redraws it in the plot
// box (WebGL's origin is the bottom left) with a transparent clear, so the 2D
// frame shows through.
constexpr std::string_view FRAME =
    "function frame(){if(DIRTY){gl.bindBuffer(gl.ARRAY_BUFFER,buf);gl.bufferSubData(gl.ARRAY_BUFFER,0,VALS);"
    "DIRTY=0;live.textContent='n='+CNT;}gl.viewport(pL,H-pT-pH,pW,pH);gl.clear(gl.COLOR_BUFFER_BIT);"
    "gl.useProgram(prog);gl.drawArrays(gl.LINE_STRIP,0,CAP);requestAnimationFrame(frame);}"
    "gl.clearColor(0,0,0,0);requestAnimationFrame(frame);";

}  // namespace

std::string render_firehose_canvas_html_id(const FirehoseInput& in) {
    const std::int64_t pw = canvas_points::plot_side(in.width, 76);
    const std::int64_t ph = canvas_points::plot_side(in.height, 84);
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(4000);
    hover::html_prefix(page, in.title, id);

    // The relative wrapper is what the absolutely placed canvas and count box are positioned
    // against.
    page += "<div style=\"position:relative;display:inline-block\">";
    put_id(page, "<canvas id=\"twfhbg", id);
    // The stream's line is drawn into the canvases, which state no plot box.
    page += '"';
    kit::put_layout(page, kit::LAYOUT_NONE);
    page += " width=\"";
    kit::put_int(page, in.width);
    page += "\" height=\"";
    kit::put_int(page, in.height);
    page += "\" style=\"display:block\"></canvas>";
    // Same size and origin as the 2D canvas, so pL, pT, pW and pH mean the same pixels in both.
    put_id(page, "<canvas id=\"twfhgl", id);
    page += "\" width=\"";
    kit::put_int(page, in.width);
    page += "\" height=\"";
    kit::put_int(page, in.height);
    page += "\" style=\"display:block;position:absolute;left:0;top:0\"></canvas>";
    put_id(page, "<div id=\"twfhlive", id);
    page +=
        "\" style=\"position:absolute;right:24px;top:40px;font:11px -apple-system,Arial,sans-serif;"
        "color:#64748b;text-align:right\"></div></div>";

    put_id(page, "<script>(function(){var bgc=document.getElementById('twfhbg", id);
    page += "'),bgx=bgc.getContext('2d');";
    canvas_points::put_plot_header(page, pw, ph, in.width, in.height);
    // minV and maxV feed only the tick texts: changing the range does not move the line, as
    // samples arrive already scaled to pixels.
    page += ",minV=";
    kit::put_f2(page, in.bottom);
    page += ",maxV=";
    kit::put_f2(page, in.top);
    page += ",AX=pH;";

    page += "bgx.fillStyle='#fff';bgx.fillRect(0,0,W,H);";
    if (in.grid) {
        page +=
            "bgx.strokeStyle='#e2e8f0';bgx.lineWidth=0.5;for(var i=1;i<=4;i++){"
            "var gy=pT+Math.round((1-i/4)*pH);bgx.beginPath();bgx.moveTo(pL,gy);bgx.lineTo(pL+pW,gy);bgx.stroke();}";
    }
    // Five ticks split the range into quarters: 0 to 100 gives 0.00, 25.00, 50.00, 75.00 and
    // 100.00. From 1000 up the texts are whole numbers.
    page +=
        "bgx.strokeStyle='#cbd5e1';bgx.lineWidth=1;bgx.beginPath();bgx.moveTo(pL,pT);bgx.lineTo(pL,pT+pH);"
        "bgx.lineTo(pL+pW,pT+pH);bgx.stroke();"
        "bgx.fillStyle='#6b7280';bgx.font='9px Arial';bgx.textAlign='end';"
        "for(var i=0;i<=4;i++){var f=i/4,yp=pT+Math.round((1-f)*pH),yv=minV+f*(maxV-minV);"
        "bgx.fillText(yv>=1000?String(Math.round(yv)):yv.toFixed(2),pL-4,yp+3);}";
    if (!in.title.empty()) {
        page +=
            "bgx.font='700 14px -apple-system,Arial,sans-serif';bgx.fillStyle='#1a202c';bgx.textAlign='center';"
            "bgx.fillText(";
        // The title lands inside script here, so it must be written as a quoted JavaScript string.
        kit::push_js_quoted(page, in.title);
        page += ",W/2,22);";
    }
    page += "bgx.fillStyle='#6b7280';bgx.font='10px Arial';bgx.textAlign='left';bgx.fillText('cap=";
    kit::put_uint(page, in.capacity);
    page += "',pL+4,pT+pH-8);";

    put_id(page, "var gl=document.getElementById('twfhgl", id);
    page += "').getContext('webgl2',{antialias:false,alpha:true,premultipliedAlpha:false});";
    put_id(page, "var live=document.getElementById('twfhlive", id);
    page += "');var CAP=";
    kit::put_uint(page, in.capacity);
    // VALS starts as zeros, so slots not yet filled draw along the bottom of the plot. The early
    // return leaves the whole function, before any call on a null gl.
    page +=
        ",VALS=new Float32Array(CAP),CNT=0,DIRTY=0;"
        "if(!gl){live.textContent='WebGL2 unavailable';return;}";
    page += SHADERS;
    page += PROGRAM;
    page += "gl.uniform4f(uColor,";
    if (in.colour == 0) {
        page += "0.20,0.42,0.86";
    } else {
        // Each channel is scaled to 0..1 and written with two decimals: 0x3366CC becomes
        // 0.20,0.40,0.80.
        kit::put_f2(page, ((in.colour >> 16) & 0xFF) / 255.0);
        page += ',';
        kit::put_f2(page, ((in.colour >> 8) & 0xFF) / 255.0);
        page += ',';
        kit::put_f2(page, (in.colour & 0xFF) / 255.0);
    }
    page += ",1.0);";
    page += FRAME;

    // Hooks for the embedding host: samples are (running number, height in
    // plot pixels above the bottom); slot = number mod CAP.
    page += canvas_points::B64_DECODER;
    page += canvas_points::B64_U32_DECODER;
    // With CAP 2000, sample 4321 overwrites slot 321. Dividing by the plot height gives the
    // shader's fraction: in a plot 216 pixels high, a height of 54 is stored as 0.25. Only the
    // flag is set here, so several batches between two frames cost one upload.
    put_id(page, "window['tw_apply_", id);
    page +=
        "']=function(idx,pv){for(var i=0;i<idx.length;i++){VALS[idx[i]%CAP]=pv[i]/AX;}"
        "CNT+=idx.length;DIRTY=1;};";
    // The base64 form for hosts that pass text; numbers and heights must pair up by position.
    put_id(page, "window['tw_push_", id);
    page += "']=function(idxB64,ptsB64){window['tw_apply_";
    kit::put_uint(page, id);
    page += "'](b64u32(idxB64),b64(ptsB64));};})();</script>";
    hover::html_suffix(page, id, "[]");
    return page;
}

}  // namespace tarn::firehose
