import {twShapes, twView, twPlaced} from "./picture.js";
import {twWhenShown, twHeader, twHeaderSurvey, twLiftHeader} from "./header.js";
var SHAPES = twShapes();

// ---- clearing the header again ----------------------------------------------------
// Clears the header of the picture `svg` again of what the methods drew on
// it since (what they mark as added, twAdded), once the page is laid out:
// the header goes up by what it needs and the band grows by as much. A
// picture laid at a fixed place (a dashboard's layer), one whose size cannot
// be read, a header under a backdrop painted over it, and a drawing reaching
// far above the title stay as they are. What it has measured once it does
// not measure again: the header only ever moves away from it.
export var twClearHeader = (svg) => {
    if (!svg || svg.ownerSVGElement) return;
    twWhenShown(() => {
        var header = twHeader(svg), view = twView(svg);
        if (!header || !view) return;
        var fresh = [];
        svg.querySelectorAll('[data-tw-add]').forEach((g) => {
            [g].concat(Array.from(g.querySelectorAll(SHAPES))).forEach((el) => {
                if (el._twHeadSeen || !el.matches(SHAPES)) return;
                el._twHeadSeen = true;
                fresh.push(el);
            });
        });
        if (!fresh.length) return;
        var s = twHeaderSurvey(svg, view, header, {shapes: fresh});
        var D = Math.ceil(s.need - 1e-6);
        if (!(D > 0) || s.covered || D > view[3] / 2 || twPlaced(svg)) return;
        twLiftHeader(svg, view, header, D, s);
    });
};
