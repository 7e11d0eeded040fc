// The ink section of the picture kit: the relative luminance of a colour,
// the contrast of two, the darkness of one and the shade of a colour that
// reads on a ground, as the library's colour kit
// reckons them. It lives beside the page background's scripts because a
// background's text colours need it as much as the layout methods and the
// overlays do: a document holds it once, whichever of them brought it first
// (the picture kit takes this piece as its ink section).
// Relative luminance of [r, g, b] and the contrast of two such colours, as
// the library's colour kit reckons them, so that every text a page script
// inks turns as the texts the library writes do.
export function twLuminance(c) {
    var lin = function (v) {
        var s = v / 255;
        return s <= 0.04045 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}
export function twContrast(a, b) {
    var x = twLuminance(a) + 0.05, y = twLuminance(b) + 0.05;
    return x > y ? x / y : y / x;
}
// Dark: light text reads with more contrast on [r, g, b] than dark text does.
export function twDarkRgb(c) {
    return twContrast(c, [255, 255, 255]) > twContrast(c, [0, 0, 0]);
}
// [r, g, b] taken toward the channel value `far` (255 or 0) only as far as
// it must go for `reads` to hold, so that it keeps its hue; `far` itself
// where nothing short of it does. Each channel is whole, rounded toward
// `far`: the colour a page writes is the one that was found to read, not
// one rounded back under the line.
export function twToward(c, far, reads) {
    var lo = 0, hi = 1, to = far ? Math.ceil : Math.floor;
    function at(f) {
        return c.map(function (ch) { return to(ch + (far - ch) * f - (far ? 1e-9 : -1e-9)); });
    }
    if (reads(c)) return c;
    for (var i = 0; i < 16; i++) {
        var mid = (lo + hi) / 2;
        if (reads(at(mid))) hi = mid;
        else lo = mid;
    }
    return at(hi);
}
// The colour a text drawn in [r, g, b] takes on `ground`: its own where it
// reads `least` : 1 there (4.5 by default), else it lightened on a dark
// ground or darkened on a light one, in its own hue.
export function twInkOn(c, ground, least) {
    return twToward(c, twDarkRgb(ground) ? 255 : 0, function (x) { return twContrast(x, ground) >= (least || 4.5); });
}
