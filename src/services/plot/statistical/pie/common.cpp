/*
 * Appends one pie or ring to a caller's string as SVG markup, in the box its piece gives it. The
 * box is first turned into a radius, a hole and a centre. One pass over the values then writes
 * each slice's path and hands the same angles and colours to the label writer, so text and shape
 * agree. Centre texts and the legend follow the slices. Hatch tiles come before the slices and are
 * tied to them by id alone, so both sides must number them alike. The title and outline helpers
 * stand apart, for other pictures of the family to use too.
 */
#include "services/plot/statistical/pie/common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/pie/labels.h"

namespace tarn::pie::common {
namespace {

constexpr double TURN = 2.0 * std::numbers::pi;
// Pixels kept free above the pie for its caption, whose baseline stands 14 below the top of the
// band.
constexpr double CAPTION_BAND = 18.0;

void put_point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

// The share of a hatch's cell its ink darkens (its drawn area times its
// opacity): what a text over the slice stands on, on the whole.
double hatch_share(std::string_view name) {
    // Each share follows from the shape of the same name in hatch(), over its 10 by 10 cell. The
    // dot covers 3.14 * 1.6 * 1.6, about 8 of 100, and at opacity 0.55 gives about 0.045; the two
    // stripes cover 28 of 100, which gives about 0.155. A changed shape, width or opacity there
    // needs its share worked out again here.
    if (name == "dots") return 0.045;
    if (name == "cross") return 0.12;
    if (name == "diagonal") return 0.11;
    return 0.155;
}

// The hatch drawn over the slice colour; any unknown name gets the stripes.
std::string_view hatch(std::string_view name) {
    if (name == "dots") return R"(<circle cx="5" cy="5" r="1.6" fill="#0d1117" opacity="0.55"/>)";
    if (name == "cross")
        return R"(<path d="M0,5 L10,5 M5,0 L5,10" stroke="#0d1117" stroke-width="1.2" opacity="0.5"/>)";
    if (name == "diagonal") return R"(<path d="M0,10 L10,0" stroke="#0d1117" stroke-width="1.4" opacity="0.55"/>)";
    return R"(<path d="M0,3 L10,3 M0,7 L10,7" stroke="#0d1117" stroke-width="1.4" opacity="0.55"/>)";
}

// Writes one tile per drawn slice, the slice's colour below and the hatch above. The id counts
// from index_offset and the colour from color_offset, so pies in one picture can keep their ids
// apart and still share colours: with offsets 5 and 0, slice 2 fills from tw-pat-7 in palette
// colour 2.
void write_patterns(std::string& out, const PieSpec& spec, const PiePiece& piece, std::size_t n) {
    const std::string_view drawn = hatch(piece.pattern);
    out += "<defs>";
    for (std::size_t i = 0; i < n; ++i) {
        out += R"(<pattern id="tw-pat-)";
        kit::put_uint(out, i + piece.index_offset);
        out += R"(" patternUnits="userSpaceOnUse" width="10" height="10"><rect width="10" height="10" fill=")";
        kit::put_hex_color(out, tarn::common::palette_color(spec.palette, i + piece.color_offset));
        out += R"("/>)";
        out += drawn;
        out += "</pattern>";
    }
    out += "</defs>";
}

}  // namespace

bool whole_turn(double sweep) { return std::fabs(std::fabs(sweep) - TURN) <= 1e-9; }

void write_title(std::string& out, std::int32_t width, std::string_view title) {
    if (title.empty()) return;
    out += R"(<text x=")";
    kit::put_int(out, width / 2);
    out += R"(" y="22" text-anchor="middle" font-family="-apple-system,Arial,sans-serif" font-size="15" )"
           R"(font-weight="700" fill="#1a202c" class="tw-ttl">)";
    kit::escape_xml(out, title);
    out += "</text>";
}

void render_pie_svg(std::string& out, const PieSpec& spec, std::span<const std::string> labels,
                    std::span<const double> values, std::span<const double> pull, const PiePiece& piece) {
    const std::size_t n = std::min(labels.size(), values.size());
    if (n == 0) return;
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) total += values[i];
    // Written as a negation so that a NaN total returns here too, before anything is divided by it
    // or written.
    if (!(total > 0.0)) return;

    // The legend starts at 0.66 of the width, so a pie held to 0.62 leaves a gap before it.
    const double avail_w = piece.legend ? 0.62 * piece.width : piece.width;
    // Shortened to its pie's cell (bold letters take a little more room),
    // the whole caption its tooltip. A cell too low for its band above the
    // pie leaves it to the pie's tooltip.
    const tarn::common::FittedName shown_caption =
        tarn::common::fit_legend_name(piece.caption, piece.caption.size(), piece.width / 1.1 - 8.0, 12);
    const bool asked = piece.show_caption && !piece.caption.empty();
    const bool caption = asked && piece.height >= 2.0 * CAPTION_BAND;
    const double band = caption ? CAPTION_BAND : 0.0;
    const double h = piece.height - band;
    // A span of zero or less means the full circle, and a longer one is capped to it.
    const double sweep = piece.span > 0.0 ? std::min(piece.span, TURN) : TURN;
    const bool partial = sweep < TURN - 0.001;
    // A full 400 by 300 box without legend or caption gives 0.42 * min(400, 270) = 113.4 for the
    // radius and 156 for the centre's y. A partial pie puts its centre low, at 0.82 of the height,
    // and its radius stays within 0.46 * 1.7 = 0.782 of it, so the arc above the centre keeps
    // inside the box.
    const double ka = partial ? 1.7 : 0.9;
    const double kb = partial ? 0.46 : 0.42;
    const double kc = partial ? 0.82 : 0.52;
    PieLayout layout;
    layout.outer = std::clamp(piece.radius_scale, 0.05, 1.0) * std::max(1.0, kb * std::min(avail_w, ka * h));
    // The cap at 0.9 leaves the ring at least a tenth of the radius to show its colour in.
    layout.inner = piece.inner_radius_ratio > 0.0 ? std::min(piece.inner_radius_ratio, 0.9) * layout.outer : 0.0;
    layout.cx = piece.x + avail_w / 2.0;
    layout.cy = piece.y + band + kc * h;
    const double big_r = layout.outer;
    const double small_r = layout.inner;
    const bool ring = small_r > 0.0;

    if (!piece.pattern.empty()) write_patterns(out, spec, piece, n);
    // This group carries the tooltip for the whole pie and is closed by the last line of the
    // function, so a return added in between would leave it open.
    if (asked && !caption) {
        out += "<g><title>";
        kit::escape_xml(out, piece.caption);
        out += "</title>";
    }
    if (caption) {
        out += R"(<text x=")";
        kit::put_f2(out, layout.cx);
        out += R"(" y=")";
        kit::put_f2(out, piece.y + 14.0);
        out += R"(" text-anchor="middle" font-family="-apple-system,Arial,sans-serif" font-size="12" )"
               R"(font-weight="700" fill="#374151">)";
        tarn::common::put_shortened_name(out, shown_caption.name, piece.caption);
        out += "</text>";
    }

    // Found before the drawing loop because one thin slice decides the outline of all of them.
    // Empty slices are passed over, or a single zero would remove every outline.
    double narrowest = INFINITY;
    for (std::size_t i = 0; i < n; ++i)
        if (values[i] != 0) narrowest = std::min(narrowest, std::fabs(sweep * values[i] / total) * big_r);
    // Angles are in radians and y grows downward, so a growing angle turns clockwise and -pi/2 is
    // the top.
    double alpha = piece.start_angle;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        const double f = v / total;
        const double s = sweep * f;
        const double mid = alpha + s / 2.0;
        const double end = alpha + s;
        // A pull is a part of the outer radius, along the slice's middle: 0.1 at radius 113.4
        // moves it 11.34 pixels. Slices beyond the end of the list stay in place.
        const double p = i < pull.size() ? std::clamp(pull[i], 0.0, 0.6) : 0.0;
        // std::clamp passes NaN through; a NaN pull moves nothing.
        const double shift = std::isnan(p) ? 0.0 : p * big_r;
        const double ox = layout.cx + std::cos(mid) * shift;
        const double oy = layout.cy + std::sin(mid) * shift;
        const bool split = whole_turn(s);
        // Each half of a split turn spans only pi, so it takes the small-arc flag.
        const char large = (s > std::numbers::pi && !split) ? '1' : '0';
        const double ca = std::cos(alpha), sa = std::sin(alpha);
        const double ce = std::cos(end), se = std::sin(end);
        const double cm = std::cos(mid), sm = std::sin(mid);

        out += R"(<path data-idx=")";
        kit::put_uint(out, i);
        out += R"(" d=")";
        if (ring) {
            out += 'M';
            put_point(out, ox + big_r * ca, oy + big_r * sa);
        } else {
            out += 'M';
            put_point(out, ox, oy);
            out += " L";
            put_point(out, ox + big_r * ca, oy + big_r * sa);
        }
        // The outer arc, in two halves for a whole turn.
        auto arc = [&](double rad, char sweep_flag, double x, double y) {
            out += " A";
            kit::put_f2(out, rad);
            out += ',';
            kit::put_f2(out, rad);
            out += " 0 ";
            out += large;
            out += ',';
            out += sweep_flag;
            out += ' ';
            put_point(out, x, y);
        };
        if (split) arc(big_r, '1', ox + big_r * cm, oy + big_r * sm);
        arc(big_r, '1', ox + big_r * ce, oy + big_r * se);
        // The inner edge runs back from the end angle to the start with the opposite sweep flag.
        // Running against the outer edge is also what keeps the hole empty under SVG's default
        // fill rule when the ring is whole.
        if (ring) {
            out += " L";
            put_point(out, ox + small_r * ce, oy + small_r * se);
            if (split) arc(small_r, '0', ox + small_r * cm, oy + small_r * sm);
            arc(small_r, '0', ox + small_r * ca, oy + small_r * sa);
        }
        out += R"( Z" data-lbl=")";
        kit::escape_xml(out, labels[i]);
        out += R"(" data-v=")";
        kit::put_f2(out, v);
        out += R"(" data-kv-Part=")";
        kit::put_f2(out, 100.0 * f);
        out += R"(%" fill=")";
        const std::uint32_t color = tarn::common::palette_color(spec.palette, i + piece.color_offset);
        if (piece.pattern.empty()) {
            kit::put_hex_color(out, color);
        } else {
            out += "url(#tw-pat-";
            kit::put_uint(out, i + piece.index_offset);
            out += ')';
        }
        out += '"';
        put_slice_outline(out, "#0d1117", ring ? "1.5" : "1.8", ring ? 1.5 : 1.8, narrowest);
        out += "/>";

        // The label gets both colours: the plain one, and this one darkened by the hatch, from
        // which it picks an ink that reads on the slice.
        const std::uint32_t shown =
            piece.pattern.empty() ? color : kit::blend_colour(0x0d1117, hatch_share(piece.pattern), color);
        write_slice_label(out, spec, piece, layout, SliceText{i, labels[i], f, mid, ox, oy, color, s, shown});
        alpha = end;
    }
    write_center_texts(out, piece, layout);
    // Given the same n items and total as the slices, so its percentages match their tooltips.
    if (piece.legend) write_legend(out, spec, piece, labels.first(n), values.first(n), total);
    if (asked && !caption) out += "</g>";
}

void put_slice_outline(std::string& out, std::string_view colour, std::string_view width_text, double width,
                       double narrowest) {
    // At radius 100 a 1% slice of a full pie has a rim of 6.28 pixels, above 3 * 1.8 = 5.4, and
    // keeps its outline; a 0.5% slice, at 3.14, turns it off.
    if (narrowest < 3 * width) {
        out += " stroke=\"none\"";
        return;
    }
    out += " stroke=\"";
    out += colour;
    out += "\" stroke-width=\"";
    out += width_text;
    out += '"';
}

}  // namespace tarn::pie::common
