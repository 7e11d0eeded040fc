// ---- the value axis of bars below zero -----------------------------------------
// The value axis of bars that may run below zero, by the builders' rule
// (common/bar_range.h, held to the same table of cases): for bars whose
// least value is `least` and largest `most` on an axis whose top would
// otherwise be `top`, {lo, hi} in `intervals` equal steps with 0 on one of
// them, as many below zero as give the shortest step that holds both ends;
// {0, top} where no value is below zero, and an axis of only negative
// values ends at 0.
export var twBarRange = (least, most, top, intervals) => {
    if (!(least < 0) || !isFinite(least) || !(intervals >= 1)) return {lo: 0, hi: top};
    var high = isFinite(most) && most > 0 ? most : 0;
    if (high === 0 || intervals === 1) return {lo: least, hi: high};
    var best = Infinity, below = 1;
    for (var k = 1; k < intervals; k++) {
        var step = Math.max(-least / k, high / (intervals - k));
        if (step < best) {
            best = step;
            below = k;
        }
    }
    return {lo: -best * below, hi: best * (intervals - below)};
};
// The value a fraction f along an axis from lo to hi: 0 where it falls
// within rounding of 0, so that the tick there reads 0, not -0.00.
export var twAxisValue = (lo, hi, f) => {
    var v = lo + f * (hi - lo);
    return Math.abs(v) < 1e-9 * (hi - lo) ? 0 : v;
};
