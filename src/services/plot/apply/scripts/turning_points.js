// Triangles above local peaks and below local troughs of the series (a
// plateau is neither; the ends never count). Body of the overlay function
// (mark_reading.js and series_points.js run first).
var cfg = window.__tw_turning_points__;
if (!cfg) return;
var svg = document.querySelector('svg');
if (!svg) return;
var p = seriesOf(svg, 3, true);
if (!p) return;
for (var i = 1; i + 1 < p.length; i++) {
    var peak = p[i].v > p[i - 1].v && p[i].v > p[i + 1].v;
    var trough = p[i].v < p[i - 1].v && p[i].v < p[i + 1].v;
    if (!peak && !trough) continue;
    var cx = p[i].x, cy = peak ? p[i].y - 10 : p[i].y + 10;
    var pts = peak
        ? [cx - 5, cy + 5, cx + 5, cy + 5, cx, cy - 5]
        : [cx - 5, cy - 5, cx + 5, cy - 5, cx, cy + 5];
    svg.appendChild(make('polygon', {
        'data-tw-add': 'bar',
        points: pts[0] + ',' + pts[1] + ' ' + pts[2] + ',' + pts[3] + ' ' + pts[4] + ',' + pts[5],
        fill: peak ? cfg.pc : cfg.tc, stroke: '#fff', 'stroke-width': '0.75'
    }));
}
