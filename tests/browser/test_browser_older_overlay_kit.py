"""An overlay on a page whose overlay kit an older version wrote: that kit
reads the plot box from the picture kit's box section, which such a page,
held as text, does not carry. The library brings the section along with the
overlay (into the head on the way through `Chart`; before the overlay on a
page held as text, which the C++ tests check byte for byte and which is
opened here as those bytes), and the older kit then draws the line where the
box and the scale put it."""
import re

import pytest

import tarnwick

# The older kit, in its form: it hands out the overlays' helpers and reads the
# box only where the box section is there (no box, no line on the plot).
OLDER_KIT = """<script>/*tw-overlay-kit*/
(function(){var K=window.__twKit__=window.__twKit__||{};if(K.overlay)return;
K.overlay=function(){var S=document.querySelector('svg');if(!S)return null;
function plotRect(){return K.twPlotBox?K.twPlotBox(S):null;}
function el(tag,attrs){var e=document.createElementNS('http://www.w3.org/2000/svg',tag);
for(var k in attrs)e.setAttribute(k,attrs[k]);return e;}
function append(e){S.appendChild(e);return e;}
function across(R,y,attrs){var a={x1:R.l,x2:R.l+R.w,y1:y,y2:y};for(var k in attrs)a[k]=attrs[k];return el('line',a);}
function refScale(){var vs=[].map.call(S.querySelectorAll('rect[data-idx][data-v]'),function(r){return +r.getAttribute('data-v');});
var mx=Math.max.apply(null,vs);return mx>0?{lo:0,hi:mx}:null;}
return {S:S,plotRect:plotRect,el:el,append:append,across:across,refScale:refScale};};})();</script>"""

# A bar page held as text: a box of 400 by 200 at (50, 20), bars up to 8.
OLDER_PAGE = ('<html><head></head><body><svg xmlns="http://www.w3.org/2000/svg" width="500" height="260" '
              'data-tw="50,20,400,200"><rect data-idx="0" data-v="8" x="60" y="20" width="80" height="200"/>'
              '<rect data-idx="1" data-v="4" x="160" y="120" width="80" height="100"/></svg>'
              + OLDER_KIT + '</body></html>')

BOX_ELEMENT = re.compile(r"<script>/\*tw-picture-kit:box\*/.*?</script>", re.S)
INK_ELEMENT = re.compile(r"<script>/\*tw-picture-kit:ink\*/.*?</script>", re.S)
OVERLAY = re.compile(r"<script>window\.__tw_hline__=.*?</script>", re.S)

DASHED = """() => [...document.querySelectorAll('svg line[stroke-dasharray]')].map(l =>
    ['x1', 'x2', 'y1', 'y2'].map(a => Number(l.getAttribute(a))))"""


def through_chart(page):
    return page


def held_as_text(page):
    """The older page as an overlay step writes on it when it is held as text
    (never built by `Chart`): the ink and the box section it lacks, then the
    overlay, before its `</body>`, with the texts the library wrote here."""
    taken = [INK_ELEMENT.search(page).group(0), BOX_ELEMENT.search(page).group(0), OVERLAY.search(page).group(0)]
    return OLDER_PAGE.replace("</body>", "".join(taken) + "</body>")


def held_without_box(page):
    """The same without the box section, as such a page took the overlay before."""
    return OLDER_PAGE.replace("</body>", INK_ELEMENT.search(page).group(0) + OVERLAY.search(page).group(0) + "</body>")


# A line at 4 on the scale 0..8: halfway down the box, across it; without the
# box section the older kit finds no box and draws nothing.
@pytest.mark.parametrize("form, lines", [
    (through_chart, [[50, 450, 120, 120]]),
    (held_as_text, [[50, 450, 120, 120]]),
    (held_without_box, []),
])
def test_an_older_kit_draws_on_the_box_the_overlay_brings(chart, form, lines):
    page = str(tarnwick.Chart(OLDER_PAGE).hline(4))
    assert page.count("/*tw-overlay-kit*/") == 1
    assert page.count("/*tw-picture-kit:box*/") == 1
    assert chart.open(form(page)).evaluate(DASHED) == lines
