// The value of every mark that carries one (`data-v`) written as a label on
// it or beside it, by the settings in `window.__tw_text__` (format, position,
// angle, font size, colour and face, and whether a label wider than its bar
// is hidden). Drawn once per document (guard `__twt__`), whoever sends it:
// the page as built draws its labels at once, so the scripts after it
// measure the picture with them; a text method (`later`) draws them when the
// document has been parsed, so that the settings of every text script of the
// page count (a document already parsed draws at once). Digit counts are held
// to what the number formatting of the browser accepts.
// Formats: absent, true or empty: three decimals; ".{d}f", ".{d}%", ".{d}e",
// ".{d}g", ".{d}s" (K, M, B, T steps); anything else: the plain number.
(function (later) {
    if (window.__twt__) return;
    window.__twt__ = 1;
    var draw = function () {
        var S = window.__tw_text__ || {};
        var pos = S.position || 'auto', ang = Number(S.angle) || 0, fs = Number(S.font_size) || 11;
        var col = S.color || '#1f2937', face = S.font_family || 'system-ui,Arial,sans-serif', fmt = S.format;
        var least = Number(S.uniform_min) || 0, mode = S.uniform_mode || '';
        var digits = function (d, lo) { return Math.max(lo, Math.min(100, d)); };
        var form = function (v) {
            if (fmt == null || fmt === true || fmt === 'true' || fmt === '') return String(Math.round(v * 1000) / 1000);
            var m = /^\.(\d+)([fs%eg])$/.exec(String(fmt));
            if (!m) return String(v);
            var d = parseInt(m[1], 10), k = m[2];
            if (k === 'f') return v.toFixed(digits(d, 0));
            if (k === '%') return (v * 100).toFixed(digits(d, 0)) + '%';
            if (k === 'e') return v.toExponential(digits(d, 0));
            if (k === 'g') return v.toPrecision(digits(d, 1));
            var a = Math.abs(v), steps = ['', 'K', 'M', 'B', 'T'], i = 0;
            while (a >= 1000 && i < steps.length - 1) {
                a /= 1000;
                i++;
            }
            return (v < 0 ? -a : a).toFixed(digits(d, 0)) + steps[i];
        };
        document.querySelectorAll('svg [data-v]').forEach(function (el) {
            var rect = el.tagName.toLowerCase() === 'rect';
            if (el.tagName.toLowerCase() === 'text' || el.getAttribute('data-tw-text')) return;
            el.setAttribute('data-tw-text', '1');
            var v = parseFloat(el.getAttribute('data-v'));
            if (!isFinite(v) || !el.ownerSVGElement) return;
            var b;
            try { b = el.getBBox(); } catch (e) { return; }
            if (!b) return;
            var p = pos;
            if (p === 'auto') p = rect && b.height > 1.6 * fs ? 'inside' : 'outside';
            var x = b.x + b.width / 2, y = b.y - 6, anchor = 'middle';
            if (rect) {
                // A bar wider than it is tall (a horizontal bar) takes its
                // label beside its end.
                if (p === 'inside') y = b.y + b.height / 2 + fs / 3;
                else if (p === 'outside' && b.width > 1.5 * b.height && b.x > 50) {
                    x = b.x + b.width + 6;
                    y = b.y + b.height / 2 + fs / 3;
                    anchor = 'start';
                } else y = b.y - 4;
            }
            var t = document.createElementNS('http://www.w3.org/2000/svg', 'text');
            t.setAttribute('x', x);
            t.setAttribute('y', y);
            t.setAttribute('text-anchor', anchor);
            t.setAttribute('font-family', face);
            t.setAttribute('font-size', fs);
            t.setAttribute('fill', col);
            t.setAttribute('pointer-events', 'none');
            t.setAttribute('class', 'tw-vt');
            if (ang) t.setAttribute('transform', window.__twKit__.twRotate(ang, x, y));
            t.textContent = form(v);
            el.parentNode.appendChild(t);
            if (least > 0 && mode === 'hide') {
                try {
                    if (t.getComputedTextLength() > b.width) t.style.display = 'none';
                } catch (e) {}
            }
        });
    };
    if (later && document.readyState === 'loading') document.addEventListener('DOMContentLoaded', draw);
    else draw();
})
