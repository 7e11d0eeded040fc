// The filter pills: one per series or category, over the chart; a click hides
// the pill and its marks, the round button brings everything back. A category
// label whose bars are all hidden goes with them, and a legend of the page
// lays its bars out again (the `tw-marks` event). Runs inside a function that
// holds POS (the position) and FRC (the caller's labels, or null), after the
// picture kit.
import {twSyncLabels} from "./kit/labels.js";
if (window.__SL__) return;
window.__SL__ = 1;
function pageColours(svg) {
    var seen = {}, out = [];
    svg.querySelectorAll('rect[fill],path[fill],circle[fill]').forEach(function (el) {
        var f = el.getAttribute('fill');
        if (f === 'none' || f === '#fff' || f === '#ffffff' || seen[f]) return;
        seen[f] = 1;
        out.push(f);
    });
    return out;
}
function legendItems(svg) {
    var out = [];
    svg.querySelectorAll('[data-legend]').forEach(function (el) {
        var t = el.querySelector('text');
        var lb = t ? t.textContent : '';
        if (!lb) return;
        var r = el.querySelector('rect');
        out.push({lb: lb, co: r ? r.getAttribute('fill') || '' : '', se: el.getAttribute('data-series'), idx: null});
    });
    return out;
}
function categoryItems(svg) {
    var seen = {}, out = [];
    svg.querySelectorAll('[data-idx][data-lbl]').forEach(function (el) {
        var lb = el.getAttribute('data-lbl');
        if (!lb || Object.prototype.hasOwnProperty.call(seen, lb)) return;
        seen[lb] = 1;
        out.push({lb: lb, co: el.getAttribute('fill') || '', se: null, idx: el.getAttribute('data-idx')});
    });
    return out;
}
function listAfter(text, mark, loose) {
    var i = text.indexOf(mark);
    if (i < 0) return null;
    var j = text.indexOf('];', i);
    if (j < 0) return null;
    var body = text.slice(i + mark.length - 1, j + 1);
    try {
        var v = JSON.parse(body);
        if (Array.isArray(v)) return v;
    } catch (e) {}
    if (!loose) return null;
    var out = [], re = /'([^']*)'/g, m;
    while ((m = re.exec(body))) out.push(m[1]);
    return out;
}
function sceneItems() {
    var cats = null, pal = null, gotCats = false, gotPal = false;
    document.querySelectorAll('script').forEach(function (s) {
        var t = s.textContent;
        if (!gotCats && t.indexOf('var CL=[') >= 0) {
            gotCats = true;
            cats = listAfter(t, 'var CL=[', true);
        }
        if (!gotPal && t.indexOf('var PAL=[') >= 0) {
            gotPal = true;
            pal = listAfter(t, 'var PAL=[', false);
        }
    });
    if (!cats || !cats.length) return [];
    pal = pal || [];
    var seen = {}, out = [];
    cats.forEach(function (c) {
        var lb = String(c);
        if (Object.prototype.hasOwnProperty.call(seen, lb)) return;
        seen[lb] = 1;
        out.push({lb: lb, co: pal.length ? String(pal[out.length % pal.length]) : '', se: null, idx: null});
    });
    return out;
}
document.addEventListener('DOMContentLoaded', function () {
    var box = document.querySelector('.chart-container') || document.querySelector('.c3w');
    if (!box) return;
    if (getComputedStyle(box).position === 'static') box.style.position = 'relative';
    var svg = box.querySelector('svg');
    var items;
    if (FRC) {
        var cols = svg ? pageColours(svg) : [];
        items = FRC.map(function (f, k) {
            return {lb: f.l, co: f.c || (cols.length ? cols[k % cols.length] : ''), se: String(f.s), idx: null};
        });
    } else {
        items = svg ? legendItems(svg) : sceneItems();
        if (items.length < 2 && svg) {
            var cats = categoryItems(svg);
            if (cats.length >= 2) items = cats;
        }
    }
    if (!items.length) return;
    var ov = document.createElement('div');
    var place = POS === 'top' ? 'top:4px;left:50%;transform:translateX(-50%);'
        : POS === 'bottom' ? 'bottom:4px;left:50%;transform:translateX(-50%);'
        : POS === 'left' ? 'left:4px;top:50%;transform:translateY(-50%);'
        : 'right:4px;top:50%;transform:translateY(-50%);';
    ov.setAttribute('style', 'position:absolute;z-index:200;display:flex;gap:6px;padding:6px 10px;pointer-events:auto;'
        + 'align-items:center;' + (POS === 'top' || POS === 'bottom'
            ? 'flex-direction:row;flex-wrap:wrap;justify-content:center;' : 'flex-direction:column;') + place);
    var dis = [];
    function marks(d) {
        if (!svg) return [];
        if (d.se != null) {
            return Array.prototype.filter.call(svg.querySelectorAll('[data-series]'), function (el) {
                return el.getAttribute('data-series') === d.se && !el.hasAttribute('data-legend');
            });
        }
        if (d.ix != null) {
            return Array.prototype.filter.call(svg.querySelectorAll('[data-idx]'), function (el) {
                return el.getAttribute('data-idx') === d.ix;
            });
        }
        return [];
    }
    var reset = document.createElement('span');
    reset.textContent = '\u21ba';
    reset.title = 'Show all';
    reset.setAttribute('style', 'display:none;width:22px;height:22px;border-radius:50%;background:rgba(0,0,0,.6);'
        + 'color:#f1f5f9;font-size:13px;cursor:pointer;border:1px solid rgba(255,255,255,.2);align-items:center;'
        + 'justify-content:center;flex-shrink:0;-webkit-backdrop-filter:blur(4px);backdrop-filter:blur(4px);');
    function marksChanged() {
        if (!svg) return;
        twSyncLabels(svg);
        svg.dispatchEvent(new CustomEvent('tw-marks'));
    }
    reset.addEventListener('click', function () {
        dis.forEach(function (d) {
            var b = d.b;
            b.style.display = '';
            setTimeout(function () { b.style.opacity = '1'; }, 10);
            marks(d).forEach(function (el) {
                el._twPill = false;
                if (!el._twOff) el.style.display = '';
            });
        });
        dis = [];
        reset.style.display = 'none';
        marksChanged();
    });
    items.forEach(function (it) {
        var pill = document.createElement('span');
        pill.setAttribute('style', 'display:inline-flex;align-items:center;gap:5px;padding:3px 10px;border-radius:999px;'
            + 'font-size:11px;font-weight:600;cursor:pointer;user-select:none;transition:opacity .2s;'
            + 'background:rgba(0,0,0,.55);color:#f1f5f9;border:1px solid rgba(255,255,255,.15);'
            + '-webkit-backdrop-filter:blur(4px);backdrop-filter:blur(4px);white-space:nowrap;');
        if (it.co) {
            var dot = document.createElement('span');
            dot.setAttribute('style', 'width:8px;height:8px;border-radius:50%;flex-shrink:0;');
            dot.style.background = it.co;
            pill.appendChild(dot);
        }
        pill.appendChild(document.createTextNode(it.lb));
        pill.addEventListener('click', function () {
            pill.style.opacity = '0';
            setTimeout(function () { pill.style.display = 'none'; }, 200);
            var d = {b: pill, se: it.se, ix: it.idx};
            dis.push(d);
            reset.style.display = 'inline-flex';
            marks(d).forEach(function (el) {
                el._twPill = true;
                el.style.display = 'none';
            });
            marksChanged();
        });
        ov.appendChild(pill);
    });
    ov.appendChild(reset);
    box.appendChild(ov);
});
