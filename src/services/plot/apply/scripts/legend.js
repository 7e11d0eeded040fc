// The legend built in the page: one entry per series (the page's own legend
// entries, else the series its builder names, else the marks' labels) in a
// row or column beside the picture.
// A row that the picture's width cannot hold breaks into rows within it, and
// a column that its height cannot hold into columns side by side, the picture
// growing to hold them; a name too long for a row of its own is cut short
// (the whole name stays the entry's label and its tooltip). A page whose
// marks name no series (one series drawn as bins) keeps its picture; on the
// others the background spans the legend's room and what is placed in per
// cent of the drawing stays by its marks.
// An entry hides or shows its series' marks, and on a page of one bar per
// category the bars are laid out again over what stays shown: each category
// label follows its own bars and leaves with them, and the value ticks and
// the grid lines at them take the new value scale. With every bar shown
// again the first picture comes back as drawn.
// A later legend script of the page takes the place of the legend an earlier
// one built (`svg._twLegend.undo()` gives the picture back as it was before).
// Runs inside a function after the picture kit; the position is
// in `window.__tw_legend_pos__`.
import {twNum, twPlotBoxOrUsual} from "../../html/scripts/kit/box.js";
import {twSyncLabels, twCategories, twShown} from "./kit/labels.js";
import {twSet, twMake, twPut, twSeries, twLayout, twUndo, twView, twPinPercents, twTextWidth, twBreakLines, twBackdrops, twUnscrolled, twFollow, twInk, twAdded} from "./kit/picture.js";
import {twValueScale, twLayBars} from "./kit/bars.js";
import {twTicks} from "../../html/scripts/kit/ticks.js";
import {twAxisValue, twBarRange} from "./kit/range.js";
var pos = window.__tw_legend_pos__ || 'right';
var svg = document.querySelector('svg');
if (!svg) return;
if (svg._twLegend) svg._twLegend.undo();
var box = twPlotBoxOrUsual(svg), pL = box.l, pT = box.t, pW = box.w, pH = box.h;

// The entries: the page's own legend entries, else one per series the marks
// name. A mark's swatch takes its fill, or its stroke where it paints none.
var paint = (el) => [el.getAttribute('fill'), el.getAttribute('stroke'), '#888']
    .find((c) => c && !/^(none|transparent)$/.test(c));
var items = [];
var groups = svg.querySelectorAll('g[data-legend]');
if (groups.length) {
    groups.forEach((g) => {
        var t = g.querySelector('text'), sw = g.querySelector('rect');
        items.push({label: g.getAttribute('aria-label') || (t ? t.textContent : ''), color: sw ? sw.getAttribute('fill') : '#888',
            series: g.getAttribute('data-series')});
    });
} else if (!(items = seriesItems()).length && !(items = lineItems()).length) {
    var seen = {}, series = {}, nSeries = 0, unmarked = false;
    svg.querySelectorAll('[data-idx][data-lbl]').forEach((el) => {
        var l = el.getAttribute('data-lbl');
        if (!l) return;
        var se = el.getAttribute('data-series');
        if (se === null) unmarked = true;
        else if (!series[se]) {
            series[se] = 1;
            nSeries++;
        }
        if (seen[l]) return;
        seen[l] = 1;
        items.push({label: l, color: paint(el), series: l});
    });
    // Marks that all carry one and the same series under names of their own
    // (a histogram's bins, the margins of a joint plot) name no series: a
    // legend of them would name every bin, so the page stays as it is.
    if (!unmarked && nSeries === 1 && items.length > 1) items = [];
}
if (!items.length) return;

// A page of several series whose builder names them (stacked, grouped and
// per-cent bars) lists each series once, and an entry hides all its marks;
// a page of one series keeps the entries of its marks.
function seriesItems() {
    var names = twSeries(svg), out = [];
    if (!names || names.length < 2) return out;
    names.forEach((name, k) => {
        var first = svg.querySelector('[data-idx][data-series="' + k + '"]');
        if (first) out.push({label: name || 'Series ' + (k + 1), color: paint(first), series: String(k)});
    });
    return out;
}

// A page of lines whose points are drawn as markers on them (each marker
// names its point, not a series) lists its lines, one entry for each, which
// hides the line with its markers. A page whose builder says it drew lines
// is one; an older page is one where every named mark is a marker standing
// on a vertex of one of its lines.
function lineItems() {
    var layout = twLayout(svg);
    if (layout && layout.kind !== 'lines') return [];
    var lines = Array.from(svg.querySelectorAll('polyline[data-idx]'));
    if (!lines.length) return [];
    var vertices = lines.map((l) => {
        var p = (l.getAttribute('points') || '').trim().split(/[\s,]+/).map(Number), out = [];
        for (var i = 0; i + 1 < p.length; i += 2) out.push([p[i], p[i + 1]]);
        return out;
    });
    var marks = lines.map((l) => { return [l]; });
    var named = svg.querySelectorAll('[data-idx][data-lbl]:not(polyline)');
    var onLines = Array.from(named).every((el) => {
        var dot = el.localName === 'circle' ? el : el.localName === 'g' ? el.querySelector('circle') : null;
        if (!dot) return false;
        var x = twNum(dot, 'cx'), y = twNum(dot, 'cy');
        for (var k = 0; k < lines.length; k++) {
            if (vertices[k].some((v) => { return Math.abs(v[0] - x) <= 1.5 && Math.abs(v[1] - y) <= 1.5; })) {
                marks[k].push(el);
                return true;
            }
        }
        return false;
    });
    // A line drawn without markers names nothing: the page stays as it is.
    if (!onLines || !named.length) return [];
    return lines.map((l, k) => {
        var name = l.getAttribute('data-lbl') || l.getAttribute('data-name') || 'Series ' + (k + 1);
        return {label: name, color: paint(l), series: 'tw-line-' + k, marks: marks[k]};
    });
}

var st = twMake('style');
// Marks, ticks and grid lines ease into the places a toggle gives them.
function eased(names) {
    return '{transition:' + names.map((n) => { return n + ' .35s cubic-bezier(.22,1,.36,1)'; }).join(',')
        + ',opacity .25s ease}';
}
st.textContent = ':is(rect,circle,line,path)[data-idx]'
    + eased(['x', 'y', 'width', 'height', 'cx', 'cy']) + '.tw-xt,.tw-yt,.tw-gl' + eased(['x', 'y', 'x1', 'x2', 'y1', 'y2'])
    + 'g[data-leg-se]{transition:opacity .2s ease}[data-idx][style*="display: none"]{opacity:0}';
svg.insertBefore(st, svg.firstChild);
// What this legend changes, so that a later legend can take it back.
var made = {groups: [], wrap: null, grp: null, size: null, onMarks: null, attrs: []};
svg._twLegend = made;
made.undo = () => {
    if (made.onMarks) svg.removeEventListener('tw-marks', made.onMarks);
    if (made.grp) made.grp.remove();
    var wp = made.wrap;
    if (wp && wp.parentNode) wp.replaceWith(...wp.childNodes);
    st.remove();
    made.groups.forEach((g) => { twPut(g.el, 'style', g.style); });
    twUndo(made.attrs);
    var z = made.size;
    if (z) {
        // The size comes back as it was where no other script changed it
        // since; otherwise the legend's room is taken off the size it has.
        var now = [svg.getAttribute(z.attr), svg.getAttribute('viewBox')];
        if (z.width !== undefined) {
            // The size shrunk to fit the window comes back.
            svg.setAttribute('width', z.width);
            twPut(svg, 'height', z.before[0]);
            now[0] = z.after[0];
        }
        if (now[0] === z.after[0] && now[1] === z.after[1]) {
            twPut(svg, z.attr, z.before[0]);
            twPut(svg, 'viewBox', z.before[1]);
        } else {
            var vb = (now[1] && twView(svg)) || [], k = z.row ? 3 : 2;
            if (vb[2] > z.room[1] && vb[3] > z.room[2]) {
                var a = Number(now[0]), extra = z.room[k - 1];
                if (z.grew && a > 0) svg.setAttribute(z.attr, a * (vb[k] - extra) / vb[k]);
                svg.setAttribute('viewBox', [vb[0] + z.room[0], vb[1], vb[2] - z.room[1], vb[3] - z.room[2]].join(' '));
            }
        }
    }
    svg._twCats = null;
    if (svg._twLegend === made) svg._twLegend = null;
};
groups.forEach((g) => {
    made.groups.push({el: g, style: g.getAttribute('style')});
    g.style.display = 'none';
});

// The drawing's own size is its viewBox (the width and height attributes only
// where there is none): `width`, `height` and `size` change the attributes, the
// size on the page, and keep the drawing's coordinates. The legend's row or
// column is added in those coordinates, and each attribute grows in the same
// proportion as the viewBox.
var aw = Number(svg.getAttribute('width')), ah = Number(svg.getAttribute('height'));
var box = twView(svg) || [0, 0, aw || 900, ah || 480];
var vx = box[0], vy = box[1], w = box[2], h = box[3];
// The header stands within the drawing's own width, wherever a legend opens
// room beside it (the kit's header rule).
svg._twAcross = [vx, vx + w];
var grown = (attr, size, extra) => {
    return attr > 0 ? attr + extra * attr / size : size + extra;
};
// A place or length written in per cent of the drawing (a reference line
// across it, a note over a bar, a texture of dots) is measured against the
// box the drawing is drawn in; once the legend's room widens that box it
// would stretch over the room and leave its marks. Such lengths are written
// in the drawing's own units first, as they were measured. The background
// spread over the whole picture is left out: it spans the legend's room.
made.attrs = twPinPercents(svg, box, {lengths: true,
    shapes: 'rect:not(.tw-bg),circle,ellipse,line,text,tspan,image,use,foreignObject,svg'});
var IH = 22, GAP = 10, PAD = 10, SW = 10, FONT = {'font-family': '-apple-system,Arial,sans-serif', 'font-size': '11'};
var row = pos === 'top' || pos === 'bottom';
// An entry's room across in a column: its swatch and name, 8 pixels a
// character, with the padding; a column is at least 70 wide and at most
// 236, as a name of 24 characters asks (a longer one is cut to that).
var entryW = (it) => Math.min(8 * it.label.length + SW + PAD + 24, 236);
var extraW = items.reduce((most, it) => Math.max(most, entryW(it)), 70);

// A row: each entry's swatch and name, 24 + 8 pixels a character apart. Where
// a name as drawn runs past the picture's right edge or over the next swatch,
// the entries go in rows from the plot's left edge, each row within the
// picture. A plot box that starts at the picture's edge (a radial picture's
// box is the whole picture) keeps the row the padding's width off that edge.
var rowL = Math.max(pL, vx + PAD);
var place = [], rows = 1, rowX = rowL;
if (row) {
    var probe = twMake('text', FONT, svg);
    // A name's drawn width; where the page is not laid out (a hidden frame),
    // the width its entry is given.
    var textWidth = (text) => {
        probe.textContent = text;
        return twTextWidth(probe, 8 / 11);
    };
    var widths = items.map((it) => { return textWidth(it.label); });
    var fits = true, at = rowL;
    items.forEach((it, i) => {
        var next = at + 24 + 8 * it.label.length;
        if (at + 14 + widths[i] > (i + 1 < items.length ? next - 2 : vx + w)) fits = false;
        place.push({x: at, row: 0, text: it.label});
        at = next;
    });
    if (!fits) {
        var right = vx + w - PAD;
        if (rowX > right - 120) rowX = vx + PAD;
        var room = right - rowX - 14;
        place = [];
        at = rowX;
        rows = 1;
        items.forEach((it, i) => {
            var text = it.label, tw = widths[i];
            if (tw > room) {
                // One line of the row's width, cut with an ellipsis.
                text = twBreakLines(text, room, textWidth, 1, '\u2026')[0];
                tw = textWidth(text);
            }
            if (at > rowX && at + 14 + tw > right) {
                rows++;
                at = rowX;
            }
            place.push({x: at, row: rows - 1, text: text});
            at += 14 + tw + 2 * GAP;
        });
    }
    probe.remove();
}
// A column: entries 32 apart down from beside the plot's top. Where they would
// run past the picture's foot, they go in further columns side by side, each
// as wide as its longest name asks, the picture growing by all of them.
var cols = 1;
if (!row) {
    var perCol = Math.max(1, Math.floor((vy + h - 6 - (pT + 22)) / (IH + GAP)) + 1);
    if (items.length > perCol) {
        cols = Math.ceil(items.length / perCol);
        var colX = 0;
        extraW = 0;
        for (var c = 0; c < cols; c++) {
            var colW = 70;
            items.slice(c * perCol, (c + 1) * perCol).forEach((it, k) => {
                colW = Math.max(colW, entryW(it));
                place.push({x: colX, row: k, text: it.label});
            });
            colX += colW;
            extraW += colW;
        }
    }
}
var extraH = 42 + IH * (rows - 1);
var backdrops = twBackdrops(svg, box);
var wrap = twMake('g');
Array.from(svg.childNodes).forEach((n) => { if (n !== st) wrap.appendChild(n); });
svg.appendChild(wrap);
made.wrap = wrap;
// The drawing moves aside by the legend's room above or left of it.
var tx = pos === 'left' ? extraW : 0, ty = pos === 'top' ? extraH : 0;
if (tx || ty) wrap.setAttribute('transform', 'translate(' + tx + ',' + ty + ')');
made.size = {row: row, attr: row ? 'height' : 'width', grew: true, room: row ? [0, 0, extraH] : [0, extraW, 0],
    before: [svg.getAttribute(row ? 'height' : 'width'), svg.getAttribute('viewBox')]};
// A page that hides what overflows its window (every chart page, and the
// frames of a page of frames) cannot be scrolled to a picture grown past the
// window's foot, and a picture as wide as the window grows taller with its
// viewBox. Where the rows would take the picture past the foot, the viewBox
// widens in proportion too (the drawing shrinks a little, centred) and the
// picture keeps its size.
var root = document.documentElement, tall = root.scrollHeight;
if (row) {
    twSet(svg, {height: grown(ah, h, extraH), viewBox: vx + ' ' + vy + ' ' + w + ' ' + (h + extraH)});
    if (root.scrollHeight > Math.max(tall, window.innerHeight) + 0.5 && twUnscrolled()) {
        var sideways = extraH * w / h;
        var widen = (by) => {
            svg.setAttribute('viewBox', (vx - by / 2) + ' ' + vy + ' ' + (w + by) + ' ' + (h + extraH));
            made.size.room = [by / 2, by, extraH];
        };
        twPut(svg, 'height', made.size.before[0]);
        widen(sideways);
        made.size.grew = false;
        // A picture already taller than the window shrinks until the window
        // holds it, rows and all: by its viewBox where its height follows
        // that, else by its size.
        var over = root.scrollHeight - window.innerHeight, seen = svg.getBoundingClientRect().height;
        if (over > 0.5 && seen > over + 60) {
            var k = (seen - over) / seen;
            widen((w + sideways) / k - w);
            if (!(svg.getBoundingClientRect().height < seen - 0.5)) {
                widen(sideways);
                var sw = Number(svg.getAttribute('width')), sh = Number(svg.getAttribute('height'));
                if (sw > 0 && sh > 0) {
                    made.size.width = svg.getAttribute('width');
                    twSet(svg, {width: sw * k, height: sh * k});
                }
            }
        }
    }
} else {
    twSet(svg, {width: grown(aw, w, extraW), viewBox: vx + ' ' + vy + ' ' + (w + extraW) + ' ' + h});
}
made.size.after = [svg.getAttribute(made.size.attr), svg.getAttribute('viewBox')];
// A backdrop spread over the picture spans the legend's room too (the
// page's own background and any other rectangle over the whole drawing, as
// the drawing stood before the legend moved it aside); the legend's names
// take the ink of those over the whole of it.
made.attrs = made.attrs.concat(twFollow(backdrops, box, made.size.after[1].split(' ').map(Number), [tx, ty]));
var backs = backdrops.map((f) => { return f[0]; });
// Names written over a dark background (the topmost one that paints) are
// written light.
var ink = twInk(backs);
var grp = twMake('g', {class: 'tw-leg-grp'});
made.grp = grp;
// Where the first entry goes: the row's first line, or the top of the first
// column.
var rowY = vy + (pos === 'top' ? 25 : h + 42 - 10 - 11), colX0 = vx + (pos === 'left' ? 10 : w + 10);
var x = row ? rowL : colX0, y = row ? rowY : pT + 22;

var setHidden = (el, hide) => {
    el._twOff = hide;
    if (hide) {
        el.style.opacity = '0';
        setTimeout(() => { if (el._twOff) el.style.display = 'none'; }, 250);
    } else {
        if (!el._twPill) el.style.display = '';
        requestAnimationFrame(() => { if (!el._twOff) el.style.opacity = ''; });
    }
};

// The geometry the re-layout works from, read at the first toggle (after the
// page's other scripts have arranged the picture): the bars, the category
// labels with their bars, the value ticks with the grid lines standing at
// them, the lines between the bars' slots, and every position as drawn.
var geo = null;
var readGeometry = () => {
    var cats = twCategories(svg), hz = cats.horizontal, all = cats.bars, nTot = all.length;
    // How much of its slot a bar fills across, as the first is drawn.
    var fill = nTot ? Math.min(0.95, (twNum(all[0], hz ? 'height' : 'width') || 1) / ((hz ? pH : pW) / nTot)) : 0.7;
    var ticks = Array.from(svg.querySelectorAll(hz ? '.tw-xt' : '.tw-yt'));
    var across = [], along = [];
    svg.querySelectorAll('line.tw-gl').forEach((l) => {
        var x1 = twNum(l, 'x1'), x2 = twNum(l, 'x2'), y1 = twNum(l, 'y1'), y2 = twNum(l, 'y2');
        if (x1 === x2 && y1 !== y2) (hz ? across : along).push({el: l, at: x1});
        else if (y1 === y2 && x1 !== x2) (hz ? along : across).push({el: l, at: y1});
    });
    // A value grid line stands at the nearest value tick within a few pixels
    // (a vertical page writes its tick's baseline just below the line).
    var atTick = [];
    across.forEach((g) => {
        var best = -1, gap = 6;
        ticks.forEach((t, j) => {
            var d = Math.abs((hz ? twNum(t, 'x') : twNum(t, 'y') - 4) - g.at);
            if (d <= gap) {
                gap = d;
                best = j;
            }
        });
        if (best >= 0) atTick.push({el: g.el, tick: best});
    });
    // Lines between the slots: one per slot edge, nTot + 1 of them.
    along.sort((a, b) => { return a.at - b.at; });
    var edges = along.length === nTot + 1 ? along.map((g) => { return g.el; }) : [];
    var BAR = ['x', 'y', 'width', 'height'], LINE = ['x1', 'y1', 'x2', 'y2', 'visibility'];
    var drawn = [], XY = ['x', 'y'];
    var keep = (el, names, text) => { drawn.push([el, names, names.map((n) => el.getAttribute(n)), text]); };
    all.forEach((b) => { keep(b, BAR); });
    cats.labels.forEach((c) => { keep(c.el, XY); });
    ticks.forEach((t) => { keep(t, XY, t.textContent); });
    atTick.concat(edges.map((e) => { return {el: e}; })).forEach((g) => { keep(g.el, LINE); });
    // The zero line the bars stand on, where they run below zero.
    var zero = svg.querySelector('line.tw-ax-zero');
    if (zero) keep(zero, LINE);
    var carried = Array.from(svg.querySelectorAll('[data-tw-add]')).some((el) => {
        return /^bar/.test(twAdded(el));
    });
    return {hz: hz, all: all, cats: cats.labels, carried: carried, fill: fill, ticks: ticks, atTick: atTick,
        edges: edges, zero: zero, drawn: drawn};
};
var restore = () => {
    // What had no visibility of its own as drawn gets none again.
    geo.drawn.forEach((d) => {
        d[1].forEach((n, i) => { if (d[2][i] !== null || n === 'visibility') twPut(d[0], n, d[2][i]); });
        if (d[3] !== undefined) d[0].textContent = d[3];
    });
};
var relayout = () => {
    // Only a page of one bar per category label is laid out again; on pages of
    // several bars per category (grouped, stacked and per-cent columns, bins
    // between edge ticks) the series just leaves and the other bars stay.
    // Nor a page where a script drew on the bars (twAdded): what it drew stays
    // where the bars stood.
    if (!geo || geo.all.length !== geo.cats.length || geo.carried) return;
    var vis = geo.all.filter(twShown), nV = vis.length;
    if (!nV) return;
    if (nV === geo.all.length) {
        restore();
        return;
    }
    var values = vis.map((b) => twNum(b, 'data-v') || 0), lo = 0, hi = 0;
    values.forEach((v) => {
        if (v > hi) hi = v;
        if (v < lo) lo = v;
    });
    if (hi <= 0 && lo >= 0) return;
    // The value axis in as many steps as it has ticks, by the builders' rule
    // (0 on a tick where the bars run below zero).
    var hz = geo.hz, plot = {l: pL, t: pT, w: pW, h: pH}, steps = Math.max(geo.ticks.length - 1, 1);
    var r = twBarRange(lo, hi, hi, steps);
    lo = r.lo;
    hi = r.hi;
    var place = new Map(), start = hz ? pT : pL;
    vis.forEach((b, i) => { place.set(b, i); });
    // Value scale: zero sits at the bottom (the left edge) unless bars run negative.
    var scale = twValueScale(plot, hz, lo, hi);
    var slot = twLayBars(vis, values, {box: plot, horizontal: hz, fill: geo.fill, thin: 1, scale: scale});
    // A line across the plot (`across`: from side to side) at `at`.
    var line = (el, across, at) => { twSet(el, across ? {x1: at, x2: at} : {y1: at, y2: at}); };
    // The place along the value axis a fraction f up it.
    var along = (f) => hz ? pL + f * pW : pT + pH - f * pH;
    // The zero line goes with the bars' zero.
    if (geo.zero) line(geo.zero, hz, scale.zero);
    // A label stands at the middle of its shown bars' slots.
    geo.cats.forEach((c) => {
        var first = -1, last = -1;
        c.bars.forEach((b) => {
            var i = place.get(b);
            if (i === undefined) return;
            if (first < 0 || i < first) first = i;
            if (i > last) last = i;
        });
        if (first < 0) return;
        var a = start + first * slot + slot / 2, z = start + last * slot + slot / 2;
        c.el.setAttribute(hz ? 'y' : 'x', (a + z) / 2 + (hz ? 4 : 0));
    });
    // The value ticks read as the builder writes them, the one within
    // rounding of 0 as 0.
    var text = twTicks(lo, hi, (hi - lo) / steps);
    geo.ticks.forEach((t, j) => {
        t.setAttribute(hz ? 'x' : 'y', along(j / steps) + (hz ? 0 : 4));
        t.textContent = text(twAxisValue(lo, hi, j / steps));
    });
    geo.atTick.forEach((g) => { line(g.el, hz, along(g.tick / steps)); });
    geo.edges.forEach((e, k) => {
        if (k > nV) {
            e.setAttribute('visibility', 'hidden');
            return;
        }
        e.removeAttribute('visibility');
        line(e, !hz, start + k * slot);
    });
};
// Marks hidden or shown by another script of the page (the filter pills).
made.onMarks = () => {
    if (!geo) geo = readGeometry();
    twSyncLabels(svg);
    requestAnimationFrame(relayout);
};
svg.addEventListener('tw-marks', made.onMarks);

var hidden = {};
items.forEach((it, i) => {
    var key = it.series == null ? it.label : it.series;
    if (row) {
        x = place[i].x;
        y = rowY + IH * place[i].row;
    } else if (cols > 1) {
        x = colX0 + place[i].x;
        y = pT + 22 + (IH + GAP) * place[i].row;
    }
    var e = twMake('g', {'data-leg-se': key, tabindex: '0', role: 'button', 'aria-label': it.label, 'aria-pressed': 'false'});
    e.style.cursor = 'pointer';
    twMake('rect', {x: x, y: y - 5, width: 10, height: 10, rx: '2', fill: it.color, class: 'tw-leg-sw'}, e);
    var t = twMake('text', Object.assign({x: x + 14, y: y + 4}, FONT, {fill: ink, class: 'tw-leg-tx'}), e);
    // A name in a column keeps 24 characters, the last an ellipsis; a name
    // cut short keeps its whole self as the entry's label and tooltip.
    t.textContent = row ? place[i].text : it.label.replace(/^(.{23}).{2,}$/u, '$1\u2026');
    if (t.textContent !== it.label) twMake('title', {}, e).textContent = it.label;
    grp.appendChild(e);
    if (!row && cols === 1) y += IH + GAP;
    function toggle() {
        if (!geo) geo = readGeometry();
        var hide = !hidden[key];
        hidden[key] = hide;
        // Keys are matched through CSS.escape, so a label holding a quote
        // still finds its marks.
        var k = CSS.escape(key);
        // The page's own legend entries, taken over above, stay hidden.
        svg.querySelectorAll('[data-lbl="' + k + '"],[data-series="' + k + '"]').forEach((el) => {
            if (!el.matches('[data-legend],.tw-leg-sw,.tw-leg-tx')) setHidden(el, hide);
        });
        (it.marks || []).forEach((el) => { setHidden(el, hide); });
        // Without bars, a tick label that names the series goes with it.
        if (geo.all.length) {
            twSyncLabels(svg);
        } else {
            svg.querySelectorAll('.tw-xt,.tw-yt').forEach((el) => {
                if (el.textContent.trim() === key) setHidden(el, hide);
            });
        }
        e.style.opacity = hide ? '0.35' : '';
        e.setAttribute('aria-pressed', hide);
        if (hide) setTimeout(relayout, 260);
        else requestAnimationFrame(relayout);
    }
    e.addEventListener('click', toggle);
    e.addEventListener('keydown', (ev) => {
        if (/^(Enter| |Spacebar)$/.test(ev.key)) {
            ev.preventDefault();
            toggle();
        }
    });
});
svg.appendChild(grp);
