// The subtitle under the chart title, on a line of its own. In a picture the
// drawing moves down by that line and the picture grows by as much, so no mark
// covers the subtitle: the viewBox reaches one line higher, and the title (with
// any subtitle already under it) moves up by the line, keeping its place. The
// drawing keeps its own coordinates, so the plot rectangle in data-tw and every
// script that maps values into it stay right. A title that is a heading of the
// page itself gets its subtitle as the page's next line.
// The text is in `window.__tw_subtitle__`.
(function () {
    var text = window.__tw_subtitle__;
    var t = document.querySelector('.tw-ttl');
    if (!t || text == null) return;
    var svg = t.ownerSVGElement;
    if (!svg) {
        var after = t;
        while (after.nextElementSibling && after.nextElementSibling.classList.contains('tw-subtitle')) {
            after = after.nextElementSibling;
        }
        var p = document.createElement('p');
        p.className = 'tw-subtitle';
        p.setAttribute('style', 'margin:-8px 0 12px;font-size:12px;color:#94a3b8;'
            + 'font-family:-apple-system,Arial,sans-serif;text-align:' + getComputedStyle(t).textAlign);
        p.textContent = text;
        after.parentNode.insertBefore(p, after.nextSibling);
        return;
    }
    var LINE = 18;
    function num(el, a) {
        var v = parseFloat(el.getAttribute(a));
        return isNaN(v) ? 0 : v;
    }
    // A length in pixels: a plain number, else NaN (a percentage is left alone).
    function px(a) {
        var v = svg.getAttribute(a);
        return v !== null && /^\s*[\d.]+(px)?\s*$/.test(v) ? parseFloat(v) : NaN;
    }
    var box = (svg.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
    if (box.length !== 4 || box.some(isNaN) || !(box[2] > 0) || !(box[3] > 0)) {
        var r = svg.getBoundingClientRect();
        var w = px('width'), h = px('height');
        box = [0, 0, w > 0 ? w : r.width, h > 0 ? h : r.height];
        if (!(box[2] > 0) || !(box[3] > 0)) return;
    }
    var header = [t].concat(Array.prototype.slice.call(svg.querySelectorAll('.tw-subtitle')));
    var last = header[header.length - 1], y = num(last, 'y');
    header.forEach(function (el) { el.setAttribute('y', num(el, 'y') - LINE); });
    var s = document.createElementNS('http://www.w3.org/2000/svg', 'text');
    s.setAttribute('x', t.getAttribute('x') || '0');
    s.setAttribute('y', y);
    s.setAttribute('text-anchor', t.getAttribute('text-anchor') || 'middle');
    s.setAttribute('font-family', '-apple-system,Arial,sans-serif');
    s.setAttribute('font-size', '12');
    s.setAttribute('fill', '#94a3b8');
    s.setAttribute('class', 'tw-subtitle');
    s.textContent = text;
    last.parentNode.insertBefore(s, last.nextSibling);

    var top = box[1] - LINE, oldH = box[3];
    svg.setAttribute('viewBox', box[0] + ' ' + top + ' ' + box[2] + ' ' + (oldH + LINE));
    var hAttr = px('height');
    if (hAttr > 0) svg.setAttribute('height', hAttr + LINE * hAttr / oldH);
    // The background spans the whole picture (its height is a share of it):
    // it starts at the new top.
    svg.querySelectorAll('rect.tw-bg').forEach(function (bg) {
        if (/%\s*$/.test(bg.getAttribute('height') || '')) bg.setAttribute('y', top);
    });
})();
