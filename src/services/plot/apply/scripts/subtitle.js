// The subtitle under the chart title, with the title's x and anchor, in a band
// of its own that no mark, label or legend covers.
//
// In a picture the band is opened above the drawing: the viewBox reaches
// higher, the title (with any subtitle already under it) moves up by as much,
// keeping its place in the picture, and the drawing keeps its own coordinates,
// so the plot rectangle in data-tw and every script that maps values into it
// stay right. The band is 18 units for each line of subtitle, more where
// something of the drawing stands higher under the title (a label at the top
// of a ternary or radial chart, a legend under a corner title, a mark reaching
// up to the title): the band then reaches above all of it. The picture grows
// by the band; where the page cannot scroll and the grown picture would leave
// its window (a tall chart, or one already reaching past the window's bottom),
// it keeps its size on the page instead and the drawing shrinks into it, so
// everything a person saw before stays in view. Rectangles over the picture's
// whole height (the background) reach over the band. A subtitle wider than
// the picture is broken into lines.
//
// The band is the header's (the picture kit's header section): a method that
// draws above the plot later (value labels, error bars, an event's name, a
// badge) clears it again of what it drew, the picture growing by as much.
// In a frame not shown yet (a tab behind another) the subtitle is added when
// the frame is shown.
//
// Where no band can be opened the page stays as it is: a picture laid over
// others at a fixed place (a dashboard's drawing layer) gets the subtitle only
// where the line under its title is free; a picture whose size cannot be read,
// a title under a panel painted over it, or a drawing reaching far above the
// title get none. A title that is a heading of the page itself gets its
// subtitle as the page's next line. An empty subtitle adds nothing.
// The text is in `window.__tw_subtitle__`.
import {twInkOn} from "../../html/scripts/kit/ink.js";
import {twView, twPx, twBoxes, twChannels, twMake, twPlaced, twShapes} from "./kit/picture.js";
import {twWhenShown, twHeader, twHeaderFit, twHeaderRoom, twHeaderLines, twHeaderSurvey, twLiftHeader} from "./kit/header.js";
var text = window.__tw_subtitle__;
if (text == null) return;
text = String(text);
if (!text.trim()) return;
// A frame not shown yet (a tab behind another) gets its subtitle when it
// is shown, as there is nothing to measure before.
// The face of the subtitle's letters.
var FACE = '-apple-system,Arial,sans-serif';
twWhenShown(() => {
    var t = document.querySelector('.tw-ttl');
    if (!t) return;
    var svg = t.ownerSVGElement;
    if (!svg) {
        var after = t;
        while (after.nextElementSibling && after.nextElementSibling.classList.contains('tw-subtitle')) {
            after = after.nextElementSibling;
        }
        var p = document.createElement('p');
        p.className = 'tw-subtitle';
        p.setAttribute('style', 'margin:-8px 0 12px;font-size:12px;color:var(--tw-ink-soft,#64748b);'
            + 'font-family:' + FACE + ';text-align:' + getComputedStyle(t).textAlign);
        p.textContent = text;
        after.after(p);
        return;
    }
    // A title inside an inner picture has coordinates of its own.
    if (svg.ownerSVGElement) return;
    var LINE = 18, PAD = 3;
    var box = svg.hasAttribute('viewBox') && twView(svg), hasBox = !!box;
    if (!hasBox) {
        var r = svg.getBoundingClientRect();
        var w = twPx(svg, 'width'), h = twPx(svg, 'height');
        box = [0, 0, w > 0 ? w : r.width, h > 0 ? h : r.height];
        if (!(box[2] > 0 && box[3] > 0 && isFinite(box[2] + box[3]))) return;
    }
    var [vx, vy, vw, vh] = box;
    // Lengths are measured in the coordinates the picture will have: a
    // picture without a viewBox gets one of its own size (a percentage then
    // reads against it), which it keeps only with its band.
    if (!hasBox) svg.setAttribute('viewBox', box.join(' '));
    var s = null;
    var leave = () => {
        if (s) s.remove();
        if (!hasBox) svg.removeAttribute('viewBox');
    };

    var boxes = twBoxes(svg), userBox = boxes.userBox;
    var header = twHeader(svg);
    var last = header[header.length - 1];
    // The baseline of the last line of the header.
    var lastY = parseFloat(last.getAttribute('y')) || 0;
    if (last !== t) lastY += Math.max(0, last.querySelectorAll('tspan').length - 1) * LINE;
    var lastBox = userBox(last);

    // The subtitle stands in the group of the header's last line, at the
    // title's x and anchor, which the header's rule lays across from there.
    var at = twHeaderRoom(svg, t, (boxes.shift(last) || [0, 0])[0], vx, vx + vw);

    // On the page's background (white, or the ink a background method gives)
    // the grey of the axis titles reads; a picture that paints its own
    // backdrop takes the light grey it was drawn for, darkened or
    // lightened as far as it must go to read on that backdrop.
    // The backdrop is read from the picture's first rectangles (its
    // background and a card over it), not from every mark: a picture of
    // many bars is read in time.
    var bg = svg.querySelector('.tw-bg'), grey = bg ? [100, 116, 139] : [148, 163, 184], ground = [255, 255, 255];
    for (var r = svg.firstElementChild, seen = 0; r && seen < 8; r = r.nextElementSibling, seen++) {
        if (r.localName !== 'rect' || r.hasAttribute('data-idx')) continue;
        var b = r.getBBox();
        if (b.width < vw - 1 || b.height < vh / 2) continue;
        var ch = twChannels(getComputedStyle(r).fill);
        if (ch.length === 3 || (ch.length === 4 && ch[3] >= 1)) ground = ch.slice(0, 3);
    }
    var ink = twInkOn(grey, ground);
    s = twMake('text', {x: at[0], y: lastY + LINE, 'text-anchor': at[1], 'font-family': FACE, 'font-size': 12,
        fill: '#' + ink.map((c) => { return ('0' + Math.round(c).toString(16)).slice(-2); }).join(''),
        class: 'tw-subtitle'});
    last.after(s);

    // The lines of the subtitle within the picture's width.
    var lines = twHeaderLines(s, text, at[2], at[0], LINE);

    // The band: at least one line for each line of the subtitle, which
    // stands clear of the header's last line.
    var sb = userBox(s);
    if (!sb) {
        leave();
        return;
    }
    var drop = lastBox ? Math.max(0, lastBox[3] + 1 - sb[1]) : 0;
    if (drop > 0) {
        s.setAttribute('y', lastY + LINE + drop);
        sb = [sb[0], sb[1] + drop, sb[2], sb[3] + drop];
    }
    var least = LINE * lines + drop;

    // What of the drawing stands where the subtitle goes (the kit's survey
    // of the header, by the header's rule): the band reaches above all that
    // shares its columns; what lies wholly above the title is not in its
    // way but goes up with it.
    var view = box;
    var survey = twHeaderSurvey(svg, view, header, {clear: [sb], own: [s], reach: sb[3] + PAD, along: 1});
    var need = twHeaderFit(svg, survey, null, PAD).over(sb);
    // A backdrop painted after the title lies over it (a theme's panel): a
    // subtitle there would be covered too.
    if (survey.covered) {
        leave();
        return;
    }
    var fixed = twPlaced(svg);
    if (fixed) {
        // A layer at a fixed place: the line under the title, if it is free
        // of the drawing and of everything beside the layer, within it.
        var clear = need <= 0 && sb[0] >= vx && sb[2] <= vx + vw && sb[3] <= vy + vh;
        if (clear && svg.parentNode) {
            var sr = s.getBoundingClientRect();
            var hit = (e) => {
                var q = e.getBoundingClientRect();
                return q.width > 0 && q.height > 0 && q.left < sr.right + PAD && sr.left - PAD < q.right
                    && q.top < sr.bottom + PAD && sr.top - PAD < q.bottom;
            };
            for (var c of svg.parentNode.children) {
                if (!clear || c === svg) continue;
                if (c.localName === 'svg') {
                    c.querySelectorAll(twShapes()).forEach((e) => {
                        if (clear && hit(e)) clear = false;
                    });
                } else if (getComputedStyle(c).display !== 'none' && hit(c)) {
                    clear = false;
                }
            }
        }
        if (!clear) leave();
        else if (!hasBox) svg.removeAttribute('viewBox');
        return;
    }

    var D = Math.max(least, Math.ceil(need - 1e-6));
    if (D - least > vh / 2) {
        // Something of the drawing reaches far above the title: no band can
        // be opened between them.
        leave();
        return;
    }
    // The header with its new line goes up by the band (and what stands
    // wholly above the title with it, where the header would reach it).
    twLiftHeader(svg, view, header.concat([s]), D, survey);
});
