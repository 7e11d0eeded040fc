import {twShapes, twBoxes, twGround, twSeen, twOpenBand, twXText, twRoomAt, twMeasure, twBreakLines, twWriteLines} from "./picture.js";
var SHAPES = twShapes();

// ---- the header band ------------------------------------------------------------
// The header of a picture is its title and the subtitles under it. It stands
// in a band of its own above the drawing: whatever is drawn under or beside
// it, as the page is built or later by a method (a value label, a whisker, an
// event's name, a badge), the header stands clear of it, the picture growing
// by what the header needs. The subtitle opens the band and clears it of what
// stands there when it comes; a method that draws over the plot later clears
// it again of what it drew.
var PAD = 3;
// Whether the boxes `a` and `q` ([x0, y0, x1, y1]) come within `pad` of each
// other.
var meets = (a, q, pad) => {
    return a && q[0] < a[2] + pad && a[0] - pad < q[2] && q[1] < a[3] + pad && a[1] - pad < q[3];
};

// The header of the picture `svg`, title first; null where its title is not
// its own (a title in an inner picture has coordinates of its own).
export var twHeader = (svg) => {
    var t = svg.querySelector('.tw-ttl');
    if (!t || t.ownerSVGElement !== svg) return null;
    return [t].concat(Array.from(svg.querySelectorAll('.tw-subtitle')));
};

// Runs `run` once the page is laid out: at once, or in a frame not shown
// yet (a tab behind another), when it is shown.
export var twWhenShown = (run) => {
    if (innerWidth > 0 && innerHeight > 0) return run();
    var later = () => {
        if (!(innerWidth > 0 && innerHeight > 0)) return;
        removeEventListener('resize', later);
        run();
    };
    addEventListener('resize', later);
};

// What of the picture `svg`, in its own coordinates `view`, stands in the way
// of the header `header` (as twHeader gives it) where the boxes `o.clear`
// ([x0, y0, x1, y1], by default the header's own) must stand free:
// - need: how far the header must go up to clear every shape that shares the
//   columns of a box and reaches into it from below (with a pad);
// - above: what stands wholly above the title ([element, box]), which goes up
//   with the header where the header would reach it;
// - full: the rectangles over the picture's whole height (twGround), which
//   reach over a band;
// - covered: whether a backdrop painted after the title lies over a box;
// - near: with `o.reach`, every neighbour seen whose top stands above it,
//   [element, box, computed style], for a header that tries where it may
//   stand (the title, at sizes and heights of its own), and with `o.along`
//   none that stands wholly above the title (it goes up with the header).
// A shape over the whole picture, a rectangle over its whole height and one
// under the title (a card; the title as it was drawn, `o.under`, where it
// changed since) are backdrops, not neighbours; what is hidden, a shape that
// paints nothing and a mark fading in (seen once it ends) count as
// neighbours only when seen. `o.shapes`, where given, are the only
// neighbours whose need counts; the rest is read from the whole picture only
// where they need room. `o.own`: shapes of the header besides its texts.
export var twHeaderSurvey = (svg, view, header, o) => {
    o = o || {};
    var [vx, vy, vw, vh] = view;
    var boxes = twBoxes(svg), userBox = boxes.userBox;
    var t = header[0], titleBox = userBox(t), under = o.under || titleBox;
    var headTop = titleBox ? titleBox[1] : (parseFloat(t.getAttribute('y')) || 0) - 15;
    var clear = (o.clear || header.map(userBox)).filter(Boolean);
    var own = new Set(header.concat(o.own || []));
    var out = {need: 0, above: [], full: [], covered: false, boxes: boxes, near: []};
    var covers = (el, b) => {
        if (!(t.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING)) return false;
        if (!clear.some((q) => { return !(b[2] < q[0] || b[0] > q[2] || b[3] < q[1] || b[1] > q[3]); }))
            return false;
        var cs = getComputedStyle(el);
        if (cs.visibility === 'hidden' || cs.display === 'none' || cs.fill === 'none') return false;
        var alpha = /^rgba/.test(cs.fill) ? parseFloat(cs.fill.split(',')[3]) : 1;
        return alpha * cs.fillOpacity * cs.opacity >= 0.5;
    };
    // A backdrop (reaching over the band where it is a ground), what stands
    // wholly above the title, or how far a neighbour reaches into the boxes
    // (-Infinity where it shares no box's columns).
    var kind = (el, b) => {
        var tall = b[1] <= vy + 0.5 && b[3] >= vy + vh - 0.5;
        var wide = b[0] <= vx + 0.5 && b[2] >= vx + vw - 0.5;
        var isRect = el.localName === 'rect';
        var ground = isRect ? twGround(el, b, boxes.shift(el), view) : null;
        if (ground || (tall && wide) || (isRect && under && b[0] <= under[0]
            && b[1] <= under[1] && b[2] >= under[2] && b[3] >= under[3])) {
            return {backdrop: true, ground: ground};
        }
        if (b[3] <= headTop) return {above: true};
        var over = -Infinity;
        clear.forEach((q) => {
            if (b[2] >= q[0] - PAD && b[0] <= q[2] + PAD) over = Math.max(over, q[3] + PAD - b[1]);
        });
        return {over: over};
    };
    // Each shape of `list` as a neighbour (`near`) and as what the band
    // takes along (`along`: the backdrops and what stands above).
    var read = (list, near, along) => {
        for (var i = 0; i < list.length; i++) {
            var el = list[i];
            if (own.has(el)) continue;
            var b = boxes.clearBox(el);
            if (!b) continue;
            var k = kind(el, b);
            if (k.backdrop) {
                if (!along) continue;
                if (k.ground) out.full.push(k.ground);
                if (!out.covered && covers(el, b)) out.covered = true;
                continue;
            }
            var cs = null;
            if (k.above) {
                if (along) out.above.push([el, b]);
            } else if (near && k.over > out.need && twSeen(el, cs = getComputedStyle(el))) {
                out.need = k.over;
            }
            if (b[1] <= o.reach && !(k.above && o.along) && twSeen(el, cs ||= getComputedStyle(el))) {
                out.near.push([el, b, cs]);
            }
        }
    };
    var all = svg.querySelectorAll(SHAPES);
    if (!o.shapes) {
        read(all, true, true);
        return out;
    }
    read(o.shapes, true, false);
    if (out.need > 0) read(all, false, true);
    return out;
};

// Moves the header `header` of the picture `svg` up by `D` units and opens
// a band of `grow` (by default `D`) above the drawing, whose own coordinates
// were `view` (twOpenBand), with what the survey `s` (twHeaderSurvey) found:
// what stands above the title goes up with the header where the header would
// reach it, and the backdrops reach over the band.
export var twLiftHeader = (svg, view, header, D, s, grow) => {
    var lifted = header.map(s.boxes.userBox).map((q) => {
        return q && [q[0], q[1] - D, q[2], q[3] - D];
    });
    if (s.above.some((e) => { return lifted.some((q) => { return meets(q, e[1], PAD); }); })) {
        s.above.forEach((e) => {
            var m = s.boxes.matrixOf(e[0].parentNode);
            if (m && (m.b !== 0 || m.c !== 0 || !m.d)) return;
            var own = e[0].getAttribute('transform');
            e[0].setAttribute('transform', 'translate(0,' + (-D / (m ? m.d : 1)) + ')' + (own ? ' ' + own : ''));
        });
    }
    header.forEach((el) => { el.setAttribute('y', (parseFloat(el.getAttribute('y')) || 0) - D); });
    if (!(grow <= 0)) twOpenBand(svg, view, grow || D, s.full);
};

// ---- the header's width --------------------------------------------------------
// Every text of the header (the title, each subtitle) is laid across by one
// rule: its x is in the coordinates of the group it is drawn in, which a
// layout method may move across the picture (a legend's room opened at the
// left), so its room is measured from where that group puts it; and it
// stands within the part of the picture the drawing itself takes
// (`svg._twAcross`, [left, right] in the group's coordinates, where a legend
// opened room beside the drawing), so that a legend put at another side
// later leaves it within the picture as well.

// Where the header text `t` of the picture `svg` stands across and its room
// there, between `left` and `right` of the picture, kept 4 units off each:
// [x, anchor, room, moved], x as written (twXText) in the coordinates of its
// group, which the picture's `off` shifts across. A text not known to fit
// (`len`, its width, within its room) that stands at an edge pointing out of
// the picture (less than a quarter of the width to that side) stands in the
// middle instead (`moved`).
export var twHeaderRoom = (svg, t, off, left, right, len) => {
    var own = svg._twAcross;
    if (own) {
        left = Math.max(left, own[0] + off);
        right = Math.min(right, own[1] + off);
    }
    var anchor = getComputedStyle(t).textAnchor;
    if (anchor !== 'middle' && anchor !== 'end') anchor = 'start';
    var xText = twXText(t), room = twRoomAt(parseFloat(xText) + off, anchor, left, right);
    if (!(len <= room) && !(room >= (right - left) / 4) && right - left > 8) {
        return ['' + ((left + right) / 2 - off), 'middle', right - left - 8, 1];
    }
    return [xText, anchor, room];
};

// Writes `text` into the header text `t` within `room`: one line where it
// fits, else the lines twBreakLines gives, `step` apart, each at the x
// `xText`. Gives how many.
export var twHeaderLines = (t, text, room, xText, step) => {
    var width = twMeasure(t);
    var lines = width(text) <= room ? [text] : twBreakLines(text, room, width);
    twWriteLines(t, lines, xText, step);
    return lines.length;
};

// ---- what a header text runs into ----------------------------------------------
// One rule for every text of the header (the title, each subtitle), over the
// neighbours the survey `survey` found where the text may stand (`near` of
// twHeaderSurvey, read with `o.reach`): a text runs into another where their
// boxes meet, `pad` units apart, and into a shape where a few points of its
// box lie in the shape's fill or on its stroke (the box of a line is not the
// line). Each neighbour is measured as the header must clear it (the kit's
// `clearBox`: a text as drawn, turned by a style rule or not). Where the text
// was drawn before at the box `drawn` (a new text or size replaced it), what
// it ran into there is not held against it: a text may reach into it as far
// as it did as drawn (read from the text as the page was built, so a label
// turned up into it by a later rule runs into it anew), unless it now stands
// over that text where it stood beside; a shape it touched from below
// (reaching no higher than its top) is forgiven only there, and one reaching
// above it (a backdrop, a mark laid over it), which it could not clear by
// going up, wherever it goes.
// Gives {hits(q): the neighbours the text at box q runs into; over(q): how
// far it must go up to stand above all that stands in its columns; lift(q,
// hit): how far it must go up to stand clear: as far as what it runs into
// there (`hit`, where read already) needs, or `over` where something higher
// is then in the way}. A subtitle, which opens a band of its own, takes
// `over`: the band stands above all of the drawing under it.
export var twHeaderFit = (svg, survey, drawn, pad) => {
    var boxes = survey.boxes, userBox = boxes.userBox;
    var shapes = survey.near.map(([el, b, st]) => {
        var isText = el.localName === 'text';
        return {el: el, b: b, built: isText ? userBox(el) || b : b,
            geom: typeof el.isPointInFill === 'function' && !isText,
            fills: st.fill !== 'none' && +st.fillOpacity > 0, strokes: st.stroke !== 'none' && +st.strokeOpacity > 0};
    });
    // Whether shape `s` paints into box `q` (with the pad), leaving out what
    // lies within box `skip`.
    var paints = (s, q, skip) => {
        if (!meets(q, s.b, pad)) return false;
        if (!s.geom) return true;
        var m = boxes.own(s.el), inv = null;
        try { inv = m ? m.inverse() : null; } catch (e) { return true; }
        var x0 = Math.max(q[0] - pad, s.b[0]), x1 = Math.min(q[2] + pad, s.b[2]);
        var y0 = Math.max(q[1] - pad, s.b[1]), y1 = Math.min(q[3] + pad, s.b[3]);
        // The part of the box beside or under `skip`, in up to four strips
        // (each sampled as finely as the whole box would be).
        var parts = [[x0, y0, x1, y1]];
        if (skip) {
            var k0 = Math.max(x0, skip[0]), k1 = Math.min(x1, skip[2]);
            var l0 = Math.max(y0, skip[1]), l1 = Math.min(y1, skip[3]);
            if (k0 < k1 && l0 < l1) {
                parts = [[x0, y0, x1, l0], [x0, l1, x1, y1], [x0, l0, k0, l1], [k1, l0, x1, l1]]
                    .filter((r) => r[2] - r[0] > 0.01 && r[3] - r[1] > 0.01);
            }
        }
        var p = svg.createSVGPoint();
        return parts.some((r) => {
            for (var i = 0; i <= 8; i++) {
                for (var j = 0; j <= 4; j++) {
                    p.x = r[0] + (r[2] - r[0]) * i / 8;
                    p.y = r[1] + (r[3] - r[1]) * j / 4;
                    var l = inv ? p.matrixTransform(inv) : p;
                    if ((s.fills && s.el.isPointInFill(l)) || (s.strokes && s.el.isPointInStroke(l))) return true;
                }
            }
            return false;
        });
    };
    // How far a text of box `b` reaches into box `q` from below (with the
    // pad), where their columns meet: a line of text under a title may stand
    // in the title's descent as drawn.
    var depth = (q, b) => {
        if (!(b[0] < q[2] + pad && q[0] - pad < b[2])) return -Infinity;
        return Math.min(q[3] + pad, b[3]) - Math.max(q[1] - pad, b[1]);
    };
    // Columns that share more than the pad.
    var across = (q, b) => {
        return b[0] < q[2] && q[0] < b[2];
    };
    var before = new Set();
    shapes.forEach((s) => {
        s.was = s.geom || !drawn ? 0 : Math.max(0, depth(drawn, s.built));
        s.across = !!drawn && across(drawn, s.built);
        if (s.geom && drawn && paints(s, drawn)) before.add(s);
    });
    var allowed = (q, s) => {
        return across(q, s.b) && !s.across ? 0 : s.was;
    };
    var drawnPadded = drawn && [drawn[0] - pad, drawn[1] - pad, drawn[2] + pad, drawn[3] + pad];
    var hits = (q) => {
        return shapes.filter((s) => {
            if (before.has(s)) return s.b[1] >= drawn[1] - 0.5 && paints(s, q, drawnPadded);
            return s.geom ? paints(s, q) : depth(q, s.b) > allowed(q, s) + 0.5;
        });
    };
    var over = (q) => {
        var D = -Infinity;
        shapes.forEach((s) => {
            if (s.b[0] < q[2] + pad && q[0] - pad < s.b[2] && !before.has(s)) D = Math.max(D, q[3] + pad - s.b[1]);
        });
        return D;
    };
    var lift = (q, hit) => {
        var D = 0;
        (hit || hits(q)).forEach((s) => { D = Math.max(D, q[3] + pad - s.b[1] - (s.geom ? 0 : allowed(q, s))); });
        D = Math.ceil(D);
        return hits([q[0], q[1] - D, q[2], q[3] - D]).length ? Math.ceil(Math.max(D, over(q))) : D;
    };
    return {hits: hits, lift: lift, over: over};
};
