// The series as points in position order, for the overlays that walk it:
// `seriesOf(svg, least, xFromData)` gives the sorted bars when there are at
// least `least` of them (value, x = bar centre, y = bar top), else the sorted
// point marks when there are that many (value of data-y, x = cx, or data-x
// where cx is missing when `xFromData`, y = cy), else null. Runs after mark_reading.js, before the overlay's body.
import {twBarRule} from "../../html/scripts/kit/box.js";
var seriesOf = function (svg, least, xFromData) {
    var bars = all(svg, twBarRule());
    if (bars.length >= least)
        return byPos(bars).map(function (e) {
            var v = val(e);
            return { v: v === v ? v : 0, x: geo(e, 'x') + geo(e, 'width') / 2, y: geo(e, 'y') };
        });
    var pts = all(svg, '[data-idx][data-x][data-y]');
    if (pts.length >= least)
        return byPos(pts).map(function (e) {
            var cx = e.getAttribute('cx');
            return { v: geo(e, 'data-y'), x: num0(cx == null && xFromData ? e.getAttribute('data-x') : cx), y: geo(e, 'cy') };
        });
    return null;
};
