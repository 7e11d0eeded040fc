/*
 * Appends script that hangs update functions on `window` under the page id. Both kinds assign the
 * same `tw_apply_` name, so for one id the later assignment replaces the earlier.
 */
#include "services/plot/canvas_points/live_hooks.h"

#include "kit/numfmt.h"
#include "services/plot/canvas_points/pack.h"

namespace tarn::canvas_points {

void push_delta_patch_js(std::string& page, std::uint64_t id, std::string_view points) {
    page += B64_U32_DECODER;
    page += "window['tw_apply_";
    kit::put_uint(page, id);
    page += "']=function(idx,pts){var tgt=";
    page += points;
    // Point p owns entries 2p and 2p + 1, so index 3 rewrites entries 6 and 7.
    page +=
        ";for(var i=0;i<idx.length;i++){tgt[idx[i]*2]=pts[i*2];tgt[idx[i]*2+1]=pts[i*2+1];}"
        "GDIRTY=1;draw();};";
    page += "window['tw_push_";
    kit::put_uint(page, id);
    page += "']=function(idxB64,ptsB64){window['tw_apply_";
    kit::put_uint(page, id);
    page += "'](b64u32(idxB64),b64(ptsB64));};";
}

void push_color_patch_js(std::string& page, std::uint64_t id) {
    page += "window['tw_apply_";
    kit::put_uint(page, id);
    // A value of 500 gives t = 0.5 and the colour (107, 27, 94). Adding 1<<24 keeps leading zeros
    // in the hex text, and slice(1) drops the extra digit.
    page +=
        "']=function(idx,vals){var cells=CELLS,lr=49,lg=54,lb=149,hr=165,hg=0,hb=38,sm=1000;"
        "function lp(a,b,t){return Math.round(a+(b-a)*t);}"
        "function colHex(t){var r=lp(lr,hr,t),g=lp(lg,hg,t),b=lp(lb,hb,t);"
        "return '#'+((1<<24)+(r<<16)+(g<<8)+b).toString(16).slice(1);}"
        "for(var i=0;i<idx.length;i++){var el=cells[idx[i]];if(!el)continue;"
        "el.setAttribute('fill',colHex(vals[i]/sm));}};";
}

}  // namespace tarn::canvas_points
