/*
 * Draws the orbit chart as one page with an inline SVG, appending to a single string. The geometry
 * comes first: centre, ring spacing, spoke directions, and the name boxes that decide whether the
 * page needs name fitting. The shapes then follow in painting order, since SVG lays later elements
 * over earlier ones: orbits, spokes with their labels, trails and points series by series, and the
 * ring names on top. Series s and label i meet at index s * m + i, both in the values and in the
 * data-idx that ties a point to its hover slot.
 */
#include "services/plot/statistical/orbita/basic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/bold_title.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_point.h"

namespace tarn::orbita::basic {
namespace {

// The fill of a name drawn in a series colour at eight tenths on the white card.
void put_name_ink(std::string& page, std::uint32_t colour) {
    // The caller has opened the fill attribute and writes the closing quote afterwards. The first
    // branch ends fill itself and leaves fill-opacity open instead, so one quote is open on return
    // either way.
    if (kit::reads_at(0xffffff, colour, 0.8)) {
        kit::put_hex_color(page, colour);
        page += "\" fill-opacity=\"0.8";
    } else {
        kit::put_hex_color(page, kit::ink_in_hue(0xffffff, colour));
    }
}

constexpr std::uint32_t RISE = 0x22c55e;
constexpr std::uint32_t FALL = 0xef4444;

}  // namespace

std::string render_impl(const OrbitaSpec& spec, Flags flags) {
    const std::size_t n = spec.series_names.size();
    const std::size_t m = spec.labels.size();
    // Dividing instead of multiplying n by m keeps the check from overflowing, and m is tested
    // first, so it is not zero here. With 4 labels and 11 values, 11 / 4 gives 2, too few for 3
    // series.
    if (n == 0 || m == 0 || spec.values.size() / m < n) return {};

    const double w = spec.width;
    const double h = spec.height;
    // A title takes a band of 22 units at the top and the centre moves down by half of it: at 580
    // by 580, cy is 301 with a title and 290 without.
    const double band = spec.title.empty() ? 0.0 : 22.0;
    const double cx = w / 2;
    const double cy = (h + band) / 2;
    // Starts just above zero so that the divisions by vmax stay defined when all values are zero.
    // A NaN never replaces it, because the comparison inside std::max is then false.
    double vmax = 1e-9;
    for (double v : spec.values) vmax = std::max(vmax, v);
    const double budget = std::max(std::min(w, h) / 2 - 48 - band / 2, 40.0) - spec.inner_radius;
    // The rings share the room outside the inner radius, but stand no further apart than max_gap.
    // A titled 580 by 580 chart with 3 series and the default radii has a budget of 290 - 48 - 11
    // - 40 = 191; a third of that is 63.7, so the gap is 36 and the orbits lie at 58, 94 and 130.
    const double gap = std::min(budget / static_cast<double>(n), spec.max_gap);
    auto orbit = [&](std::size_t s) { return spec.inner_radius + (static_cast<double>(s) + 0.5) * gap; };
    // The spokes end 0.7 of a gap outside the last orbit, at 155.2 in the same example.
    const double outer = spec.inner_radius + (static_cast<double>(n) + 0.2) * gap;
    std::vector<double> cosine(m), sine(m);
    for (std::size_t i = 0; i < m; ++i) {
        // Taking off a quarter turn puts label 0 at the top. As y grows downwards in SVG, growing
        // angles run clockwise: 4 labels land at top, right, bottom and left.
        const double a = static_cast<double>(i) * 2 * std::numbers::pi / static_cast<double>(m) - std::numbers::pi / 2;
        cosine[i] = std::cos(a);
        sine[i] = std::sin(a);
    }
    std::vector<std::uint32_t> colour(n);
    for (std::size_t s = 0; s < n; ++s) colour[s] = tarn::common::palette_color(spec.palette, s);
    auto value = [&](std::size_t s, std::size_t i) { return spec.values[s * m + i]; };

    const double label_at = outer + 14;
    // Names on the right start at their point, names on the left end there, and names near the
    // vertical are centred. The tolerance is needed because the computed cosine at the top and
    // bottom need not be exactly zero.
    const auto spoke_anchor = [&](std::size_t i) { return cosine[i] > 0.15 ? 1 : cosine[i] < -0.15 ? -1 : 0; };
    // Names round the rings and the rings' own names may run into each
    // other (many or long) or past the picture: the page then fits them, as
    // one row, so that a ring's name gives way to a spoke's name over it.
    std::vector<tarn::common::NameBox> boxes;
    // Each box repeats the position, anchor and font size of a text drawn further down, so a
    // change to one must be made to the other as well.
    boxes.reserve((spec.show_labels ? m : 0) + n);
    if (spec.show_labels)
        for (std::size_t i = 0; i < m; ++i)
            boxes.push_back(tarn::common::name_box(spec.labels[i], cx + label_at * cosine[i],
                                                   cy + label_at * sine[i] + 4, spoke_anchor(i), 10));
    for (std::size_t s = 0; s < n; ++s)
        boxes.push_back(tarn::common::name_box(spec.series_names[s], cx - orbit(s) - 4, cy + 4, -1, 9));
    const bool fitted = tarn::common::boxes_crowd(boxes, {2, 2, w - 2, h - 2});

    // Taken only after the early return, so a chart with nothing to draw uses up no id. The prefix
    // and the suffix must get the same one.
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(tarn::common::page_reserve(kit::sat_mul_u64(n, m), 150, 4096));
    hover::html_prefix(page, spec.title, id);
    // Scaled to the window where it is drawn narrower than its size (a
    // phone), so that nothing past its width is cut off.
    tarn::common::svg_open(page, spec.width, spec.height);
    if (flags.glow) {
        page += "<defs>";
        // One filter per series, named og0, og1 and so on; the points refer to it by the same
        // series number.
        for (std::size_t s = 0; s < n; ++s) {
            page += "<filter id=\"og";
            kit::put_uint(page, s);
            page += "\"><feGaussianBlur stdDeviation=\"3\" result=\"b\"/><feMerge><feMergeNode in=\"b\"/>"
                    "<feMergeNode in=\"SourceGraphic\"/></feMerge></filter>";
        }
        page += "</defs>";
    }
    tarn::common::put_bold_title(page, spec.title, cx);

    for (std::size_t s = 0; s < n; ++s) {
        const double r = orbit(s);
        if (!flags.minimal) {
            page += "<circle cx=\"";
            kit::put_f2(page, cx);
            page += "\" cy=\"";
            kit::put_f2(page, cy);
            page += "\" r=\"";
            kit::put_f2(page, r);
            page += "\" fill=\"none\" stroke=\"#e2e8f0\" stroke-width=\"0.8\" stroke-dasharray=\"3,3\"/>";
        }
    }

    const double spoke_from = 0.6 * spec.inner_radius;
    for (std::size_t i = 0; i < m; ++i) {
        if (!flags.minimal) {
            page += "<line x1=\"";
            kit::put_f2(page, cx + spoke_from * cosine[i]);
            page += "\" y1=\"";
            kit::put_f2(page, cy + spoke_from * sine[i]);
            page += "\" x2=\"";
            kit::put_f2(page, cx + outer * cosine[i]);
            page += "\" y2=\"";
            kit::put_f2(page, cy + outer * sine[i]);
            page += "\" stroke=\"#f1f5f9\" stroke-width=\"0.5\"/>";
        }
        // The minimal flag drops only the spoke line; the label is still written unless
        // show_labels is off.
        if (!spec.show_labels) continue;
        page += "<text x=\"";
        kit::put_f2(page, cx + label_at * cosine[i]);
        page += "\" y=\"";
        kit::put_f2(page, cy + label_at * sine[i] + 4);
        const int anchor = spoke_anchor(i);
        page += anchor > 0 ? "\" text-anchor=\"start\"" : anchor < 0 ? "\" text-anchor=\"end\"" : "\" text-anchor=\"middle\"";
        page += " font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"500\" fill=\"#374151\"";
        page += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(page, spec.labels[i]);
        page += "</text>";
    }

    for (std::size_t s = 0; s < n; ++s) {
        const double r = orbit(s);
        if (flags.trail) {
            page += "<path fill=\"none\" stroke=\"";
            kit::put_hex_color(page, colour[s]);
            page += "\" stroke-width=\"1.5\" stroke-opacity=\"0.6\" d=\"";
            for (std::size_t i = 0; i < m; ++i) {
                // For values from 0 to vmax the trail stays within a fifth of a gap of its orbit:
                // with a gap of 36, the largest value lies 7.2 outside, zero lies 7.2 inside, and
                // half the largest is on the orbit itself.
                const double radius = r + (value(s, i) / vmax - 0.5) * gap * 0.4;
                page += i == 0 ? 'M' : 'L';
                tarn::common::put_point(page, cx + radius * cosine[i], cy + radius * sine[i]);
            }
            page += "Z\"/>";
        }
        for (std::size_t i = 0; i < m; ++i) {
            double radius = flags.minimal ? 2.5 : 4.5;
            if (flags.bubble) {
                // A value at or below zero (or no number) takes the least
                // bubble, never a negative radius.
                const double grown = value(s, i) / vmax * 8 + 2.5;
                // The largest value gives 8 + 2.5 = 10.5 and half of it 6.5. The bubble radius
                // replaces the fixed one chosen above.
                radius = grown > 1.0 ? std::min(grown, 14.0) : 1.0;
            }
            std::uint32_t fill = colour[s];
            // The first series has no predecessor and keeps its own colour, as does a point whose
            // change is within 1e-9 or is NaN. A step from 0.4 to 0.6 takes RISE, one from 0.7 to
            // 0.3 takes FALL.
            if (flags.delta && s >= 1) {
                const double d = value(s, i) - value(s - 1, i);
                if (d > 1e-9) fill = RISE;
                if (d < -1e-9) fill = FALL;
            }
            page += "<circle cx=\"";
            kit::put_f2(page, cx + r * cosine[i]);
            page += "\" cy=\"";
            kit::put_f2(page, cy + r * sine[i]);
            page += "\" r=\"";
            kit::put_f2(page, radius);
            page += "\" fill=\"";
            kit::put_hex_color(page, fill);
            // The fill value is still open here. The filter text closes it and leaves its own
            // value open, so the next piece can begin with a closing quote in both cases.
            if (flags.glow) {
                page += "\" filter=\"url(#og";
                kit::put_uint(page, s);
                page += ")";
            }
            page += flags.minimal ? "\" fill-opacity=\"0.9\" stroke=\"none\"" : "\" fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"1.2\"";
            page += " data-idx=\"";
            kit::put_uint(page, s * m + i);
            page += "\"/>";
        }
    }
    // The rings' names stand on the left spoke and across the trails: drawn
    // last, each over a halo of the card's white, the lines pass under them.
    for (std::size_t s = 0; s < n; ++s) {
        page += "<text x=\"";
        kit::put_f2(page, cx - orbit(s) - 4);
        page += "\" y=\"";
        kit::put_f2(page, cy + 4);
        // The ring's name in the series colour, eight tenths strong, where
        // that reads on the card; else a full shade of it that does.
        page += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"";
        put_name_ink(page, colour[s]);
        page += '"';
        kit::put_text_halo(page, 0xffffff);
        page += fitted ? " class=\"tw-rn\">" : ">";
        kit::escape_xml(page, spec.series_names[s]);
        page += "</text>";
    }
    page += "</svg>";
    // The selector must name the same two classes that the label and ring name texts received
    // above.
    if (fitted) tarn::common::put_name_fit(page, ".tw-nm,.tw-rn");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
    return page;
}

}  // namespace tarn::orbita::basic
