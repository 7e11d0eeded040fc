// What every analytic overlay shares on the server: the configuration object
// it writes, the clamps applied to its values, its page script (the method's
// own steps, taking the shared page-side helpers from the overlay kit) and the
// fragment that carries it before the page's first `</body>`.
//
// An overlay never reads the chart on the server. Its fragment is
// "<script>window.__tw_<feature>__=<configuration>;<page script></script></body>",
// written before the first `</body>` of the page and of every embedded
// `srcdoc` page, the overlay kit's script element before it in each document
// whose own text does not hold the kit's mark yet (a script the caller put on
// the page that holds it counts); a page without `</body>` comes back
// unchanged. The kit's element brings the picture kit's sections of the
// title's header band along (those a document lacks), which clears the
// header of what each overlay draws. The picture kit's plot box section, which
// the kit reads the box through, goes into every document that lacks it, also
// where the document holds the kit already (a page held as text whose kit an
// older version wrote). There is no install guard on the
// overlay itself: each call adds one more overlay.
//
// Page side, the kit (scripts/overlay_kit.js) runs first and only defines
// `window.__twKit__.overlay`. Every overlay script runs once when the page is
// parsed: it reads its configuration `C` and stops when it is missing, asks
// the kit for its target `S` (the first `svg` of the document; on a canvas
// line or scatter page, the layer it lays over the canvas: canvasLayer) and
// stops when there is none, takes the helpers its steps name (and do not declare
// themselves) into local names and runs the method's steps; steps that name
// plotRect run only on a picture that carries a plot rectangle:
//   num(t)            the leading decimal number of a text (blanks skipped), else NaN
//   plotRect()        {l,t,w,h} from `data-tw`, read by the picture kit's rule
//                     (twPlotBox); null on a picture without one or with one
//                     that states no box
//   plotTop()         the plot's top, else the top of the picture's view
//   markVal(e)        `data-v`, or `data-y` when that is absent or empty, as num()
//   marks(bars)       bar marks (rect[data-idx] with data-v or data-y) or all marks
//   values(ms, nanZero) their values, NaN counted as 0 or skipped
//   byIdx(ms)         ordered by leading-integer `data-idx`, stable
//   barMax(vs)        the bar scale's maximum (largest value, from 0)
//   tickRange(lo, hi) {lo,hi} of the value range the builder wrote (`data-vr`),
//                     else of the `tw-yt` tick labels (two or more), else the
//                     fallbacks; null when not increasing
//   dataValues(ms, nanZero) every data value of the page: the values its lines
//                     carry in `data-pts` (markers drawn or thinned out), else
//                     those of the marks ms
//   dataPoints(ms)    {k, v} for each data point, k its data index
//   pointAt(k)        {x, y, v, e} of data point k (a bar, a point, a line
//                     point with e null when its marker is thinned out), else null
//   linePoint(k)      the same for the lines' points only
//   linePoints()      {k, v, x, y} of every line point, placed where the line draws it
//   seriesAlong(ms)   {v, x} of the page's data in data order (line points, none
//                     for a canvas scatter's, else ms)
//   barScale(mx)      0..mx, or the value range the builder wrote (`data-vr`)
//   canvasLayer()     the layer over a canvas (a line, a scatter) carrying its
//                     values and points, made once
//   scattered()       whether the points are a canvas scatter's (no line joins them)
//   fitSums()         {n, mx, my, sxx, sxy, syy, xlo, xhi} a canvas scatter's builder
//                     wrote of its points' exact values (`data-fit`), else null
//   scatterPlace(x, y) [px, py] where a canvas scatter draws (x, y), else null
//   valueText(v)      v in the fixed form with the decimals the page's labels
//                     take (`data-td`, else two)
//   barsLie()         whether the bars lie, as the builder says (else by their shapes)
//   barAxis(bars)     {zero, per, hz} the bars stand on, read from the bars themselves,
//                     along their value axis (across the picture where they lie)
//   barValueY(bars)   u -> the place along that axis (linear, or the log_scale one);
//                     valueAt(axis) the same for a barAxis record
//   barEnd(b)         {x, y, up, hz, at, out}: a standing bar's top, a hanging
//                     bar's foot, a lying bar's right (or left) end at its middle;
//                     `at` along the value axis, `out` the way beyond it
//   stackSpot(b, h, wide) where the next text `h` high (`wide` across, on lying
//                     bars) goes at bar b's end: past what is stacked there, or
//                     just inside the bar where the room beyond (roomBeyond: to
//                     the picture's edge, or to the plot's edge towards the
//                     category names) is too short (the one rule of every
//                     script that writes at the bars' ends)
//   textWidth(text, size, weight) a text's drawn width in the page's font
//   barItems()        what is drawn at each bar's end (`data-tw-on`, and the
//                     builder's value label), by data-idx
//   whiskerReach(b, its) how far the whiskers at b's end reach beyond it;
//                     whiskerInside(b, its) how far into the bar; inBar(it, e, at)
//                     whether a text at the end stands inside the bar;
//                     moveAtEnd(...) moves those texts with the end and past the whiskers
//   barsBefore(bars), barsMoved(bars, before, yOf) what stands at the bars'
//                     ends follows them onto a new scale
//   holdValues(bars, lo, hi) widens the bars' value axis to hold lo..hi (below
//                     zero by the builders' rule, the picture kit's twBarRange)
//   stackedBars(bars) whether two bars share a column
//   standApart(t, y)  a reference line's label clear of those drawn before it
//   appendAt(b, e)    drawn above everything in the group bar b is drawn in
//   viewOf(), shiftBy(e, dy)
//   extent, quantile(sorted, p), ascending, centreX(e), markTop(e), attrNum(e, a)
//   el(tag, attrs, added), append(e), beneath(selector, e, orAppend), across(R, y, attrs),
//   pointsText(pts)   SVG drawing in the SVG namespace; `added` is what the
//                     element is to the layout methods (`data-tw-add`: "bar",
//                     "bar-edge" or "plot"), and a line across the plot is "plot"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply::overlay {

// A configuration object: quoted keys (JSON) or bare keys (a script object
// literal), keys in the order they are added, no blanks. Numbers in the page's
// number form (NaN, inf and -inf as such); texts as script string literals.
class Config {
public:
    explicit Config(bool quoted_keys) : quoted_(quoted_keys) {}
    Config& num(std::string_view key, double v);
    Config& count(std::string_view key, std::uint64_t v);
    Config& text(std::string_view key, std::string_view s);
    // `null` when absent.
    Config& opt_text(std::string_view key, std::optional<std::string_view> s);
    // A value already in script form (a list, `null`, `true`).
    Config& raw(std::string_view key, std::string_view literal);
    std::string done() const { return out_ + '}'; }

private:
    void key(std::string_view k);
    bool quoted_;
    std::string out_ = "{";
};

// Opacities are held to 0..1 and percentiles to 0..100; a NaN passes.
double clamp_unit(double v);
double clamp_percent(double v);

// The page script of feature `feature`: a self-running function that reads
// `window.__tw_<feature>__` into `C`, takes the target `S` and the helpers
// `steps` name from the kit, and runs `steps`.
std::string page_script(std::string_view feature, std::string_view steps);

// A function of the parameters `params` (a script parameter list) that takes
// the target `S` and the helpers `steps` name from the kit and runs `steps`;
// the caller writes the call after it and puts it on the page with `put`. For an overlay whose values are its
// function's arguments rather than a page global.
std::string page_function(std::string_view params, std::string_view steps);

// The overlay kit's script element, with the mark that tells a document
// holds it.
hover::OncePiece kit();

// The page with `fragment` (script elements, no `</body>`) before its first
// `</body>` (and that of every embedded page), the overlay kit before it in
// each document that does not hold the kit yet: for an overlay that writes
// its own script elements.
std::string put(std::string page, std::string_view fragment);
html::Page put(html::Page page, std::string_view fragment);

// The page with the fragment of one overlay before its first `</body>` (and
// that of every embedded page). `config` is the configuration text, `script`
// the page script.
// `prelude`, where given, runs first in the same script element.
std::string add(std::string page, std::string_view feature, std::string_view config, std::string_view script,
                std::string_view prelude = {});
html::Page add(html::Page page, std::string_view feature, std::string_view config, std::string_view script,
               std::string_view prelude = {});

// The page with one script element, "<script>" + head + body + tail +
// "</script>", before its first `</body>` (and that of every embedded page):
// the form of the overlays whose script opens with declarations of its own.
std::string insert(std::string page, std::string_view head, std::string_view body, std::string_view tail = {});
html::Page insert(html::Page page, std::string_view head, std::string_view body, std::string_view tail = {});

}  // namespace tarn::apply::overlay
