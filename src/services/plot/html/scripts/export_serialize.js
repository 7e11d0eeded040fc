// Serializes the page's first picture (or, on a page drawn on a canvas, the
// canvas as an image) with the computed paint of every element as attributes;
// on a page whose pictures lie in frames, every picture a person sees there,
// each where the page lays it out, in one SVG. Filters the page's styles set
// (a glow, a shadow, a blur) are written as `filter` attributes, those made of
// CSS filter functions (and of filters of the page's own among them) with
// <filter> definitions of their own; a box shadow the page casts from a
// picture's card is drawn beneath the picture, in a file grown to hold it.
// Answers
// {svg, filtered} (filtered: a filter paints some of it), or null when the
// page holds no picture.
() => {
    const NS = 'http://www.w3.org/2000/svg';
    const PAINT = ['fill', 'fill-opacity', 'fill-rule', 'stroke', 'stroke-width', 'stroke-opacity',
                   'stroke-dasharray', 'stroke-dashoffset', 'stroke-linecap', 'stroke-linejoin', 'opacity'];
    const FONT = ['font-family', 'font-size', 'font-weight', 'font-style', 'text-anchor', 'dominant-baseline'];
    const STOP = ['stop-color', 'stop-opacity'];
    const TEXT = new Set(['text', 'tspan', 'textPath']);
    const isSvg = el => el.namespaceURI === NS;
    const styleOf = el => el.ownerDocument.defaultView.getComputedStyle(el);
    let filtered = false, madeFilters = 0;
    // Lengths laid out by the browser, to the hundredth of a pixel.
    const round = v => Math.round(v * 100) / 100;
    const matrixText = m => 'matrix(' + [m.a, m.b, m.c, m.d, m.e, m.f].map(round).join(' ') + ')';
    // url("…#id") as the converter reads it.
    const paint = v => {
        const m = /^url\("?[^"#)]*(#[^")]+)"?\)(.*)$/.exec(v);
        return m ? 'url(' + m[1] + ')' + m[2] : v;
    };

    // CSS filter functions as the SVG filter primitives that paint the same,
    // chained in their order; a filter of the document's own in the list
    // (`url(#id)`) has its primitives taken into the chain at its place.
    const FN = /([a-z-]+)\(((?:[^()]|\([^()]*\))*)\)/g;
    const amount = s => { s = s.trim(); return s.endsWith('%') ? parseFloat(s) / 100 : parseFloat(s); };
    const degrees = s => {
        const v = parseFloat(s);
        return /turn/.test(s) ? v * 360 : /grad/.test(s) ? v * 0.9 : /rad/.test(s) ? v * 180 / Math.PI : v;
    };
    // The region, [x, y, width, height], a filter of the document paints in
    // for an element whose bounding box is `b`.
    const regionOf = (f, b) => {
        const part = l => l.unitType === SVGLength.SVG_LENGTHTYPE_PERCENTAGE ? l.valueInSpecifiedUnits / 100 : l.value;
        const [x, y, w, h] = [f.x, f.y, f.width, f.height].map(a => a.baseVal);
        if (f.getAttribute('filterUnits') === 'userSpaceOnUse') return [x.value, y.value, w.value, h.value];
        return [b.x + part(x) * b.width, b.y + part(y) * b.height, part(w) * b.width, part(h) * b.height];
    };
    const TAKES_NO_INPUT = /^fe(Flood|Image|Turbulence|Merge)$/;
    // `box` is the bounding box of the element the chain is for: a filter of
    // the document paints within its region of it.
    const primitives = (value, doc, box) => {
        const out = [];
        // The colour space the functions work in: the file's, until a filter
        // of the document that works in another hands its result on (the
        // browser goes on in that one).
        let last = 'SourceGraphic', space = 'sRGB';
        // The primitives of filter `f`, fed with what the chain made so far:
        // each one's inputs and results renamed into the chain, each kept to
        // the filter's region and to its colour space.
        const inline = f => {
            const from = last, names = new Map(), [rx, ry, rw, rh] = regionOf(f, box);
            let alpha = null, previous = null;
            const input = v => {
                if (v === 'SourceGraphic') return from;
                if (v === 'SourceAlpha') {
                    if (alpha === null) {
                        alpha = 'r' + out.length;
                        out.push('<feColorMatrix in="' + from + '" result="' + alpha +
                                 '" type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0"/>');
                    }
                    return alpha;
                }
                // Unnamed, or a name no primitive before it gave: the one before.
                return names.has(v) ? names.get(v) : previous === null ? from : previous;
            };
            for (const p of Array.from(f.children)) {
                if (!/^fe[A-Z]/.test(p.localName)) continue;
                const c = p.cloneNode(true);
                if (!TAKES_NO_INPUT.test(p.localName)) c.setAttribute('in', input(p.getAttribute('in')));
                if (p.hasAttribute('in2') || /^fe(Composite|Blend|DisplacementMap)$/.test(p.localName))
                    c.setAttribute('in2', input(p.getAttribute('in2')));
                for (const node of c.querySelectorAll('feMergeNode')) node.setAttribute('in', input(node.getAttribute('in')));
                for (const [k, v] of [['x', rx], ['y', ry], ['width', rw], ['height', rh]]) {
                    if (!c.hasAttribute(k)) c.setAttribute(k, round(v));
                }
                space = styleOf(p).getPropertyValue('color-interpolation-filters') === 'srgb' ? 'sRGB' : 'linearRGB';
                c.setAttribute('color-interpolation-filters', space);
                c.removeAttribute('id');
                const result = 'r' + out.length;
                if (p.hasAttribute('result')) names.set(p.getAttribute('result'), result);
                c.setAttribute('result', result);
                out.push(new XMLSerializer().serializeToString(c).replace(' xmlns="' + NS + '"', ''));
                previous = result;
            }
            if (previous !== null) last = previous;
        };
        const step = (tag, attrs, inner) => {
            const result = 'r' + out.length;
            const own = space === 'sRGB' ? '' : ' color-interpolation-filters="' + space + '"';
            out.push('<' + tag + ' in="' + last + '" result="' + result + '"' + attrs + own +
                     (inner ? '>' + inner + '</' + tag + '>' : '/>'));
            last = result;
        };
        const funcs = (type, channels, attrs) =>
            channels.map(c => '<feFunc' + c + ' type="' + type + '" ' + attrs + '/>').join('');
        for (const [, name, arg] of value.matchAll(FN)) {
            const a = amount(arg);
            switch (name) {
            case 'blur': step('feGaussianBlur', ' stdDeviation="' + (parseFloat(arg) || 0) + '"'); break;
            case 'drop-shadow': {
                const colour = /rgba?\([^)]*\)/.exec(arg);
                const rgba = colour ? colour[0].match(/[\d.]+/g).map(Number) : [0, 0, 0, 1];
                const lengths = (colour ? arg.replace(colour[0], '') : arg).match(/-?[\d.]+(?:e-?\d+)?/g) || [];
                const [dx, dy, radius] = [0, 1, 2].map(i => parseFloat(lengths[i] || '0'));
                step('feDropShadow', ' dx="' + dx + '" dy="' + dy + '" stdDeviation="' + radius / 2 +
                     '" flood-color="rgb(' + rgba.slice(0, 3).join(',') + ')" flood-opacity="' +
                     (rgba.length > 3 ? rgba[3] : 1) + '"');
                break;
            }
            case 'brightness':
                step('feComponentTransfer', '', funcs('linear', ['R', 'G', 'B'], 'slope="' + a + '"'));
                break;
            case 'contrast':
                step('feComponentTransfer', '',
                     funcs('linear', ['R', 'G', 'B'], 'slope="' + a + '" intercept="' + (0.5 - 0.5 * a) + '"'));
                break;
            case 'invert':
                step('feComponentTransfer', '', funcs('table', ['R', 'G', 'B'], 'tableValues="' + a + ' ' + (1 - a) + '"'));
                break;
            case 'opacity': step('feComponentTransfer', '', funcs('table', ['A'], 'tableValues="0 ' + a + '"')); break;
            case 'saturate': step('feColorMatrix', ' type="saturate" values="' + a + '"'); break;
            case 'grayscale': step('feColorMatrix', ' type="saturate" values="' + (1 - Math.min(a, 1)) + '"'); break;
            case 'hue-rotate': step('feColorMatrix', ' type="hueRotate" values="' + degrees(arg) + '"'); break;
            case 'sepia': {
                const k = 1 - Math.min(a, 1);
                const m = [0.393 + 0.607 * k, 0.769 - 0.769 * k, 0.189 - 0.189 * k, 0, 0,
                           0.349 - 0.349 * k, 0.686 + 0.314 * k, 0.168 - 0.168 * k, 0, 0,
                           0.272 - 0.272 * k, 0.534 - 0.534 * k, 0.131 + 0.869 * k, 0, 0, 0, 0, 0, 1, 0];
                step('feColorMatrix', ' type="matrix" values="' + m.join(' ') + '"');
                break;
            }
            case 'url': {
                // One the document does not hold passes what came before, as in the browser.
                const ref = /#([^")\s]+)/.exec(arg), f = ref && doc.getElementById(decodeURIComponent(ref[1]));
                if (f && f.localName === 'filter') inline(f);
                break;
            }
            default: break;
            }
        }
        return out.join('');
    };

    // One picture being written: its copy, the region its filters cover and
    // the filters made for it, one per CSS value.
    const Picture = (live, copy) => {
        const vb = live.viewBox && live.viewBox.baseVal;
        const box = vb && vb.width > 0 ? [vb.x, vb.y, vb.width, vb.height]
                                       : [0, 0, live.width.baseVal.value || 1, live.height.baseVal.value || 1];
        return {copy, box, doc: live.ownerDocument, made: new Map(), defs: null};
    };
    // The `filter` attribute for a computed filter value on the element
    // `live`. A list that names a filter of the document whose region is a
    // share of the element's bounding box is made for that box.
    const filterAttr = (pic, v, live) => {
        const single = /^url\("?[^"#)]*(#[^")]+)"?\)$/.exec(v);
        if (single) return 'url(' + single[1] + ')';
        const sized = Array.from(v.matchAll(/url\("?[^"#)]*#([^")\s]+)"?\)/g)).some(m => {
            const f = pic.doc.getElementById(decodeURIComponent(m[1]));
            return f && f.localName === 'filter' && f.getAttribute('filterUnits') !== 'userSpaceOnUse';
        });
        const b = sized && live.getBBox ? live.getBBox() : {x: 0, y: 0, width: 0, height: 0};
        const key = sized ? v + '@' + [b.x, b.y, b.width, b.height].map(round).join(',') : v;
        if (pic.made.has(key)) return pic.made.get(key);
        const prims = primitives(v, pic.doc, b);
        if (!prims) return null;
        const id = 'tw-export-filter-' + madeFilters++;  // unique over every picture written
        const [x, y, w, h] = pic.box;
        const text = '<filter xmlns="' + NS + '" id="' + id + '" filterUnits="userSpaceOnUse" x="' + (x - w) +
                     '" y="' + (y - h) + '" width="' + 3 * w + '" height="' + 3 * h +
                     '" color-interpolation-filters="sRGB">' + prims + '</filter>';
        const made = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
        // Put into the picture once it is written (its children pair with the page's meanwhile).
        if (!pic.defs) pic.defs = document.createElementNS(NS, 'defs');
        pic.defs.appendChild(document.importNode(made, true));
        pic.made.set(key, 'url(#' + id + ')');
        return 'url(#' + id + ')';
    };
    const putFilter = (pic, live, el, v) => {
        if (v === 'none' || v === '') {
            if (el.hasAttribute('filter')) el.setAttribute('filter', 'none');
            return;
        }
        const attr = filterAttr(pic, v, live);
        if (attr === null) return;
        filtered = true;
        if (el.getAttribute('filter') !== attr) el.setAttribute('filter', attr);
    };

    // A turn, scale or shift the page's styles give an element (labels kept
    // upright on a turned chart), as a `transform` attribute about the same
    // origin; one that only repeats the element's own attribute is left so.
    const putTransform = (live, copy, cs) => {
        const v = cs.getPropertyValue('transform');
        const list = live.transform && live.transform.baseVal;
        const own = list && list.numberOfItems ? list.consolidate().matrix : null;
        if (!v || v === 'none') {
            if (own) copy.removeAttribute('transform');
            return;
        }
        let [ox, oy] = cs.getPropertyValue('transform-origin').split(' ').map(parseFloat);
        if (cs.getPropertyValue('transform-box') === 'fill-box' && live.getBBox) {
            const box = live.getBBox();
            ox += box.x;
            oy += box.y;
        }
        const t = new DOMMatrix().translate(ox || 0, oy || 0).multiply(new DOMMatrix(v)).translate(-(ox || 0), -(oy || 0));
        // The computed value keeps six significant digits.
        const same = a => ['a', 'b', 'c', 'd', 'e', 'f'].every(
            k => Math.abs(a[k] - t[k]) <= 1e-5 * Math.max(1, Math.abs(a[k])));
        if (own ? same(own) : t.isIdentity) return;
        copy.setAttribute('transform', matrixText(t));
    };

    // A value goes on the element where it differs from what the element
    // would take without it: its parent's for the inherited properties, the
    // initial value for opacity; everything on the picture itself.
    const copyStyle = (pic, live, copy, parent) => {
        const cs = styleOf(live);
        if (cs.display === 'none') { copy.setAttribute('display', 'none'); return null; }
        if (cs.visibility !== (parent ? parent.visibility : 'visible')) copy.setAttribute('visibility', cs.visibility);
        const tag = live.localName;
        const names = tag === 'stop' ? STOP : TEXT.has(tag) || !parent ? PAINT.concat(FONT) : PAINT;
        for (const name of names) {
            const v = cs.getPropertyValue(name);
            if (v === '') continue;
            const unset = name === 'opacity' || tag === 'stop' ? v === '1'
                                                               : parent && v === parent.getPropertyValue(name);
            if (unset && !copy.hasAttribute(name)) continue;
            copy.setAttribute(name, paint(v));
        }
        if (parent) {
            putFilter(pic, live, copy, cs.getPropertyValue('filter'));
            putTransform(live, copy, cs);
        }
        return cs;
    };
    const walk = (pic, live, copy, parent) => {
        if (!isSvg(live)) return;
        copy.removeAttribute('style');
        const cs = copyStyle(pic, live, copy, parent);
        if (cs === null) return;
        const lives = live.children, copies = copy.children;
        for (let i = 0; i < lives.length; i++) walk(pic, lives[i], copies[i], cs);
    };
    // The filters of the picture itself and of the page's boxes around it,
    // in the order they apply, on a group holding the picture's content.
    const wrapFilters = (pic, live) => {
        const values = [];
        for (let el = live; el && el.nodeType === 1; el = el.parentElement) {
            const v = styleOf(el).getPropertyValue('filter');
            if (v && v !== 'none') values.push(v);
        }
        if (values.length === 0) return;
        const attr = filterAttr(pic, values.join(' '), live);
        if (attr === null) return;
        filtered = true;
        pic.copy.removeAttribute('filter');  // the group takes the picture's own
        const g = document.createElementNS(NS, 'g');
        g.setAttribute('filter', attr);
        for (const child of Array.from(pic.copy.childNodes)) g.appendChild(child);
        pic.copy.appendChild(g);
    };
    // A picture the page's styles turn or mirror (`rotate`), or whose boxes
    // they turn: drawn in a group that maps it as the window shows it, in a
    // file the size of the box it takes there.
    const turnAsShown = (pic, live) => {
        let turned = false;
        for (let el = live; el && el.nodeType === 1; el = el.parentElement) {
            const v = styleOf(el).getPropertyValue('transform');
            if (v && v !== 'none') turned = true;
        }
        const ctm = turned && live.getScreenCTM();
        // A picture only moved or scaled keeps its own size and view.
        if (!ctm || (Math.abs(ctm.b) < 1e-9 && Math.abs(ctm.c) < 1e-9 && ctm.a > 0 && ctm.d > 0)) return;
        const r = live.getBoundingClientRect();
        const m = new DOMMatrix([ctm.a, ctm.b, ctm.c, ctm.d, ctm.e - r.left, ctm.f - r.top]);
        const g = document.createElementNS(NS, 'g');
        g.setAttribute('transform', matrixText(m));
        for (const child of Array.from(pic.copy.childNodes)) g.appendChild(child);
        pic.copy.appendChild(g);
        const w = round(r.width), h = round(r.height);
        pic.copy.setAttribute('width', w);
        pic.copy.setAttribute('height', h);
        pic.copy.setAttribute('viewBox', '0 0 ' + w + ' ' + h);
        pic.copy.removeAttribute('transform');
    };
    const svgText = live => {
        const copy = live.cloneNode(true);
        const pic = Picture(live, copy);
        walk(pic, live, copy, null);
        copy.removeAttribute('display');
        for (const el of copy.querySelectorAll('script, style')) el.remove();
        turnAsShown(pic, live);
        wrapFilters(pic, live);
        if (pic.defs) copy.insertBefore(pic.defs, copy.firstChild);
        if (!copy.getAttribute('xmlns')) copy.setAttribute('xmlns', NS);
        return copy;
    };
    const canvasImage = canvas => {
        const w = canvas.width, h = canvas.height;
        const out = document.createElementNS(NS, 'svg');
        out.setAttribute('xmlns', NS);
        out.setAttribute('width', w);
        out.setAttribute('height', h);
        out.setAttribute('viewBox', '0 0 ' + w + ' ' + h);
        const title = canvas.getAttribute('aria-label');
        if (title) {
            const t = document.createElementNS(NS, 'title');
            t.textContent = title;
            out.appendChild(t);
        }
        const img = document.createElementNS(NS, 'image');
        img.setAttribute('width', w);
        img.setAttribute('height', h);
        img.setAttribute('href', canvas.toDataURL('image/png'));
        out.appendChild(img);
        return out;
    };
    // A document's picture: its first SVG, else its canvas with a drawing.
    const pictureOf = doc => {
        const svg = doc.querySelector('svg');
        if (svg) return svg;
        const canvas = doc.querySelector('canvas');
        return canvas && canvas.width && canvas.height ? canvas : null;
    };
    // The canvas the overlays' layer lies over (the layer the overlay kit
    // lays over a canvas picture), else null.
    const canvasUnder = svg => {
        const c = svg.getAttribute('data-tw-layer') === 'canvas' ? svg.previousElementSibling : null;
        return c && c.localName === 'canvas' && c.width && c.height ? c : null;
    };
    // A canvas with the overlays' layer over it: one SVG of the canvas as an
    // image and the layer's drawing above it, without the undrawn copy of the
    // data the layer keeps for the overlays.
    // (Taken out of the page while the layer is written, as there may be a
    // million of them, and put back where they stood.)
    const canvasWithLayer = (canvas, layer) => {
        const carriers = Array.from(layer.querySelectorAll('[data-tw-carrier]'));
        const spots = carriers.map(el => [el.parentNode, el.nextSibling]);
        carriers.forEach(el => el.remove());
        const out = canvasImage(canvas), over = svgText(layer);
        for (let i = carriers.length - 1; i >= 0; i--) spots[i][0].insertBefore(carriers[i], spots[i][1]);
        over.removeAttribute('style');
        out.appendChild(over);
        return out;
    };
    const written = el => {
        if (!isSvg(el)) return canvasImage(el);
        const under = canvasUnder(el);
        return under ? canvasWithLayer(under, el) : svgText(el);
    };

    // The box shadows the page's styles cast from the picture and the boxes
    // around it up to the body (`shadow()`'s soft shadow under the card),
    // each as the page paints it: the box grown by its spread, moved by its
    // offset, blurred by half its blur radius, with the box's rounding, and
    // outside the box only. They are drawn beneath the picture in a file
    // grown to hold them. The faint look the builder writes in its card's
    // own style attribute is the page's frame, not the picture's, and stays
    // out, as do the shadows cast inwards. A box around it that hides what
    // overflows it (the body of a chart page) cuts them off where it ends.
    const shadowId = (() => { let n = 0; return () => 'tw-export-shadow-' + n++; })();
    // What an element's own style attribute alone makes of its box shadow.
    const ownShadow = el => {
        if (!el.style || !el.style.boxShadow) return 'none';
        const probe = el.ownerDocument.createElement('div');
        probe.style.boxShadow = el.style.boxShadow;
        el.ownerDocument.documentElement.appendChild(probe);
        const v = styleOf(probe).boxShadow;
        probe.remove();
        return v;
    };
    // A computed box-shadow value as [{colour, x, y, blur, spread, inset}].
    const shadowList = v => {
        const out = [];
        for (const one of v.split(/,(?![^()]*\))/)) {
            const colour = /[a-z-]+\([^)]*\)|#[0-9a-f]+|\b(?!inset\b)[a-z]+\b/i.exec(one.replace(/-?[\d.]+(?:e-?\d+)?px/g, ''));
            const [x, y, blur, spread] = [0, 1, 2, 3].map(i => parseFloat((one.match(/-?[\d.]+(?:e-?\d+)?px/g) || [])[i] || '0'));
            out.push({colour: colour ? colour[0] : 'rgb(0, 0, 0)', x, y, blur: Math.max(0, blur), spread, inset: /\binset\b/.test(one)});
        }
        return out;
    };
    // The picture `copy` of `live` with the shadows cast around it: the same
    // picture set in a file grown to hold them, drawn over them.
    const castShadows = (live, copy) => {
        const doc = live.ownerDocument, casts = [];
        for (let el = live; el && el.nodeType === 1 && el !== doc.body && el !== doc.documentElement; el = el.parentElement) {
            const v = styleOf(el).boxShadow;
            if (!v || v === 'none' || v === ownShadow(el)) continue;
            const list = shadowList(v).filter(sh => !sh.inset);
            if (list.length === 0) continue;
            let [cl, ct, cr, cb] = [-Infinity, -Infinity, Infinity, Infinity];
            for (let up = el.parentElement; up && up !== doc.documentElement; up = up.parentElement) {
                const cs = styleOf(up);
                if (cs.overflowX === 'visible' && cs.overflowY === 'visible') continue;
                const r = up.getBoundingClientRect();
                [cl, ct, cr, cb] = [Math.max(cl, r.left), Math.max(ct, r.top), Math.min(cr, r.right), Math.min(cb, r.bottom)];
            }
            casts.push({box: el.getBoundingClientRect(), radius: parseFloat(styleOf(el).borderTopLeftRadius) || 0, list,
                        clip: [cl, ct, cr, cb]});
        }
        const P = live.getBoundingClientRect();
        if (casts.length === 0 || !(P.width > 0 && P.height > 0)) return copy;
        const w0 = parseFloat(copy.getAttribute('width')) || P.width, h0 = parseFloat(copy.getAttribute('height')) || P.height;
        // Pixels of the page as lengths of the file, the picture's own size.
        const kx = w0 / P.width, ky = h0 / P.height;
        let left = P.left, top = P.top, right = P.right, bottom = P.bottom;
        const layers = [];
        for (const {box, radius, list, clip} of casts) {
            const shapes = [];
            // The first shadow of a list paints on top.
            for (const sh of list.slice().reverse()) {
                const x = box.left + sh.x - sh.spread, y = box.top + sh.y - sh.spread;
                const w = box.width + 2 * sh.spread, h = box.height + 2 * sh.spread;
                if (!(w > 0 && h > 0)) continue;
                const reach = 1.5 * sh.blur;
                left = Math.min(left, Math.max(clip[0], x - reach)); top = Math.min(top, Math.max(clip[1], y - reach));
                right = Math.max(right, Math.min(clip[2], x + w + reach));
                bottom = Math.max(bottom, Math.min(clip[3], y + h + reach));
                shapes.push({x, y, w, h, reach, r: radius > 0 ? Math.max(0, radius + sh.spread) : 0, sh});
            }
            if (shapes.length) layers.push({box, radius, shapes, clip});
        }
        if (layers.length === 0) return copy;
        const fx = x => round((x - left) * kx), fy = y => round((y - top) * ky);
        const W = round((right - left) * kx), H = round((bottom - top) * ky);
        const rect = (x, y, w, h, r, rest) => '<rect x="' + fx(x) + '" y="' + fy(y) + '" width="' + round(w * kx) +
            '" height="' + round(h * ky) + '" rx="' + round(r * kx) + '" ry="' + round(r * ky) + '" ' + rest + '/>';
        const defs = [], drawn = [];
        for (const {box, radius, shapes, clip} of layers) {
            const parts = shapes.map(({x, y, w, h, reach, r, sh}) => {
                const rgba = /^rgba?\(/.test(sh.colour) ? sh.colour.match(/[\d.]+/g).map(Number) : null;
                let rest = 'fill="' + (rgba ? 'rgb(' + rgba.slice(0, 3).join(', ') + ')" fill-opacity="' +
                                              (rgba.length > 3 ? rgba[3] : 1) : sh.colour) + '"';
                if (sh.blur > 0) {
                    const id = shadowId();
                    defs.push('<filter id="' + id + '" filterUnits="userSpaceOnUse" x="' + fx(x - reach) + '" y="' +
                              fy(y - reach) + '" width="' + round((w + 2 * reach) * kx) + '" height="' +
                              round((h + 2 * reach) * ky) + '" color-interpolation-filters="sRGB"><feGaussianBlur ' +
                              'stdDeviation="' + round(sh.blur / 2 * kx) + ' ' + round(sh.blur / 2 * ky) + '"/></filter>');
                    rest += ' filter="url(#' + id + ')"';
                }
                return rect(x, y, w, h, r, rest);
            });
            // Outside the box that casts it only, within the box that cuts it off.
            const id = shadowId();
            const [cl, ct, cr, cb] = [Math.max(clip[0], left), Math.max(clip[1], top), Math.min(clip[2], right),
                                      Math.min(clip[3], bottom)];
            defs.push('<mask id="' + id + '" maskUnits="userSpaceOnUse" x="0" y="0" width="' + W + '" height="' + H +
                      '">' + rect(cl, ct, cr - cl, cb - ct, 0, 'fill="#fff"') +
                      rect(box.left, box.top, box.width, box.height, radius, 'fill="#000"') + '</mask>');
            drawn.push('<g mask="url(#' + id + ')">' + parts.join('') + '</g>');
        }
        const text = '<svg xmlns="' + NS + '" width="' + W + '" height="' + H + '" viewBox="0 0 ' + W + ' ' + H +
                     '"><defs>' + defs.join('') + '</defs>' + drawn.join('') + '</svg>';
        const out = document.importNode(new DOMParser().parseFromString(text, 'image/svg+xml').documentElement, true);
        copy.removeAttribute('xmlns');
        copy.setAttribute('x', fx(P.left));
        copy.setAttribute('y', fy(P.top));
        copy.setAttribute('width', round(w0));
        copy.setAttribute('height', round(h0));
        out.appendChild(copy);
        filtered = true;
        return out;
    };
    const answer = copy => ({svg: new XMLSerializer().serializeToString(copy), filtered});

    const shown = el => {
        const r = el.getBoundingClientRect();
        return r.width > 0 && r.height > 0 && styleOf(el).visibility !== 'hidden';
    };
    // The frames a person sees on the page, with the documents they show.
    const frameDocs = doc => Array.from(doc.querySelectorAll('iframe')).filter(
        f => shown(f) && f.contentDocument && f.contentDocument.documentElement);
    if (frameDocs(document).length === 0) {
        const own = pictureOf(document);
        if (!own) return null;
        return answer(castShadows(own, written(own)));
    }

    // A page of frames: every picture shown, at its place on the page, and
    // the page's own words around them (headings, the labels of facets).
    const placed = [], words = [];
    const opaque = el => {
        for (; el && el.nodeType === 1; el = el.parentElement) {
            const cs = styleOf(el);
            if (cs.display === 'none' || cs.visibility === 'hidden' || cs.opacity === '0') return false;
        }
        return true;
    };
    const gatherWords = (doc, dx, dy, m) => {
        const walker = doc.createTreeWalker(doc.body || doc.documentElement, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const text = node.textContent.replace(/\s+/g, ' ').trim();
            const parent = node.parentElement;
            if (!text || !parent || parent.closest('script, style, svg, canvas, iframe, button, select')) continue;
            const range = doc.createRange();
            range.selectNodeContents(node);
            const r = range.getBoundingClientRect();
            if (r.width < 2 || r.height < 2 || !opaque(parent)) continue;
            const cs = styleOf(parent);
            words.push({text, x: r.left + dx, y: r.top + dy, w: r.width, h: r.height, cs, m});
        }
    };
    // A frame's box as laid out and, where the page's styles turn or scale
    // it, that transform as a matrix of the page's coordinates (read with the
    // transform set aside a moment).
    const frameBox = (f, dx, dy) => {
        const cs = styleOf(f);
        const turn = cs.transform, origin = cs.transformOrigin;
        if (!turn || turn === 'none') return {r: f.getBoundingClientRect(), m: null};
        const value = f.style.getPropertyValue('transform'), priority = f.style.getPropertyPriority('transform');
        f.style.setProperty('transform', 'none', 'important');
        const r = f.getBoundingClientRect();
        f.style.removeProperty('transform');
        if (value) f.style.setProperty('transform', value, priority);
        const [ox, oy] = origin.split(' ').map(parseFloat);
        const x = dx + r.left + ox, y = dy + r.top + oy;
        return {r, m: new DOMMatrix().translate(x, y).multiply(new DOMMatrix(turn)).translate(-x, -y)};
    };
    // Which of a page's layers paints over which: the stacking order of its
    // nearest box that sets one, then the document's order.
    const zOf = el => {
        for (; el && el.nodeType === 1; el = el.parentElement) {
            const z = styleOf(el).zIndex;
            if (z !== 'auto') return parseInt(z, 10) || 0;
        }
        return 0;
    };
    const gather = (doc, dx, dy, m) => {
        const frames = frameDocs(doc);
        if (frames.length === 0) {  // a chart's page: its picture
            const own = pictureOf(doc);
            if (own && shown(own)) {
                const r = own.getBoundingClientRect();
                placed.push({el: own, x: r.left + dx, y: r.top + dy, w: r.width, h: r.height, m});
            }
            return;
        }
        // A page that lays out frames: its own pictures and its frames, in the order they paint.
        gatherWords(doc, dx, dy, m);
        const layers = Array.from(doc.querySelectorAll('svg, canvas, iframe')).filter(el => {
            if (el.localName === 'iframe') return frames.includes(el);
            if (el.parentElement && el.parentElement.closest('svg')) return false;
            return shown(el) && (el.localName === 'svg' || (el.width > 0 && el.height > 0));
        });
        const order = layers.map((el, i) => [zOf(el), i, el]).sort((a, b) => a[0] - b[0] || a[1] - b[1]);
        for (const [, , el] of order) {
            if (el.localName !== 'iframe') {
                const r = el.getBoundingClientRect();
                placed.push({el, x: r.left + dx, y: r.top + dy, w: r.width, h: r.height, m});
                continue;
            }
            const {r, m: turn} = frameBox(el, dx, dy), cs = styleOf(el);
            gather(el.contentDocument, dx + r.left + el.clientLeft + parseFloat(cs.paddingLeft),
                   dy + r.top + el.clientTop + parseFloat(cs.paddingTop), turn ? m.multiply(turn) : m);
        }
    };
    gather(document, window.scrollX, window.scrollY, new DOMMatrix());
    if (placed.length === 0) return null;
    const items = placed.concat(words);
    // Where each one is drawn: its box's corners through its transforms.
    const corners = items.flatMap(p => [[p.x, p.y], [p.x + p.w, p.y], [p.x, p.y + p.h], [p.x + p.w, p.y + p.h]]
        .map(([x, y]) => p.m.transformPoint(new DOMPoint(x, y))));
    const left = Math.min(...corners.map(c => c.x)), top = Math.min(...corners.map(c => c.y));
    const width = Math.max(...corners.map(c => c.x)) - left;
    const height = Math.max(...corners.map(c => c.y)) - top;
    const out = document.createElementNS(NS, 'svg');
    out.setAttribute('xmlns', NS);
    out.setAttribute('width', round(width));
    out.setAttribute('height', round(height));
    out.setAttribute('viewBox', '0 0 ' + round(width) + ' ' + round(height));
    // The page's background behind its pictures.
    for (const el of [document.body, document.documentElement]) {
        const bg = el ? styleOf(el).backgroundColor : '';
        if (bg && bg !== 'transparent' && !/rgba\(.*,\s*0\)$/.test(bg)) {
            const rect = document.createElementNS(NS, 'rect');
            rect.setAttribute('width', '100%');
            rect.setAttribute('height', '100%');
            rect.setAttribute('fill', bg);
            out.appendChild(rect);
            break;
        }
    }
    // An item of a turned frame goes into a group turning it the same way.
    const put = (p, el) => {
        if (p.m.isIdentity) { out.appendChild(el); return; }
        const m = new DOMMatrix().translate(-left, -top).multiply(p.m).translate(left, top);
        const g = document.createElementNS(NS, 'g');
        g.setAttribute('transform', matrixText(m));
        g.appendChild(el);
        out.appendChild(g);
    };
    const docs = [];
    placed.forEach(p => {
        const copy = written(p.el);
        // The ids of each document (gradients, clips, filters) kept apart from
        // the other documents'; the pictures of one document share theirs.
        if (!docs.includes(p.el.ownerDocument)) docs.push(p.el.ownerDocument);
        const prefix = 'tw-p' + docs.indexOf(p.el.ownerDocument) + '-';
        for (const el of [copy, ...copy.querySelectorAll('*')]) {
            for (const at of Array.from(el.attributes)) {
                if (at.name === 'id') el.setAttribute('id', prefix + at.value);
                else if ((at.name === 'href' || at.name === 'xlink:href') && at.value.startsWith('#'))
                    el.setAttributeNS(at.namespaceURI, at.name, '#' + prefix + at.value.slice(1));
                else if (at.value.includes('url(#'))
                    el.setAttributeNS(at.namespaceURI, at.name, at.value.replace(/url\(#/g, 'url(#' + prefix));
            }
        }
        copy.removeAttribute('xmlns');
        copy.setAttribute('x', round(p.x - left));
        copy.setAttribute('y', round(p.y - top));
        copy.setAttribute('width', round(p.w));
        copy.setAttribute('height', round(p.h));
        put(p, copy);
    });
    for (const w of words) {
        const t = document.createElementNS(NS, 'text');
        // Set on its baseline, about four fifths down its line box.
        t.setAttribute('x', round(w.x - left));
        t.setAttribute('y', round(w.y - top + w.h * 0.8));
        t.setAttribute('fill', w.cs.color);
        for (const name of ['font-family', 'font-size', 'font-weight', 'font-style'])
            t.setAttribute(name, w.cs.getPropertyValue(name));
        t.textContent = w.text;
        put(w, t);
    }
    return answer(out);
}
