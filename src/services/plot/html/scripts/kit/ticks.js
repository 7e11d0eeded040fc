// ---- the texts of value ticks -------------------------------------------------------
// The builders' rule for the texts of an axis's ticks, so that a method that
// writes an axis's ticks again writes them as a builder would: one form for
// the whole axis, in which every tick holds its value and reads apart from
// its neighbours.

var {abs, trunc} = Math;
// 10^e, read as a number so that it is the nearest double, and `v` over it.
var ten = (e) => Number('1e' + e);
var over = (v, e) => e < 0 ? v * ten(-e) : v / ten(e);
// The decimals at which numbers `step` apart read apart: two, or the fewest
// d with step >= 10^-d (at most 17).
var apart = (step) => {
    var d = 2;
    while (d < 17 && step > 0 && step * ten(d) < 1) d++;
    return d;
};
// The writer of the ticks of a value axis whose ticks run from `first` to
// `last`, `step` apart (a tick's value in, its text out), in one form for the
// axis as the builders write a standing one (kit/numfmt's tick_form, whole
// numbers from 1000), and a lying one from zero or below alike:
// - from 10^6 in magnitude, and for steps below 10^-4 on an axis below 1 in
//   magnitude, the value over a power of ten (3, 6, 9 or 12 up to 10^15,
//   beyond that and below 1 the largest tick's own) written with "k", "M",
//   "B", "T" or an exponent, with the decimals that tell the step apart (a
//   value that rounds to zero there is "0");
// - else whole numbers where the axis reaches 1000 at steps of 1 or more,
//   cut toward zero, save a value within rounding of a whole one, which
//   reads as that one;
// - else the decimals that tell the step apart; two as the builders write
//   them, the value times 100 rounded half up (2.675, a hair below it in
//   binary, reads "2.68").
// (tests/data/tick_texts.tsv holds both rules to one table.)
export var twTicks = (first, last, step) => {
    var top = Math.max(abs(first), abs(last)), s = abs(step), d = apart(s);
    if (top >= 1e6 || (d > 4 && top > 0 && top < 1)) {
        var e = Math.floor(Math.log10(top));
        if (e >= 3 && e < 15) e -= e % 3;
        // e is never 0 here: 3, 6, 9 and 12 take their letters.
        var k = apart(over(s, e)), unit = ' kMBT'[e / 3] || 'e' + e;
        return (v) => {
            var m = over(v, e);
            return abs(m) * ten(k) < 0.5 ? '0' : m.toFixed(k) + unit;
        };
    }
    var whole = (v, r = Math.round(v)) => abs(v - r) <= 1e-9 * abs(v) ? r : trunc(v);
    return (v) => top >= 1000 && s >= 1 ? whole(v) + ''
        : d > 2 ? v.toFixed(d) : (v < 0 ? '-' : '') + (trunc(abs(v) * 100 + 0.5) / 100).toFixed(2);
};
