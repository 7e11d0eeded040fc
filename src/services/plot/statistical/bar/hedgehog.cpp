#include "services/plot/statistical/bar/hedgehog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/bar/radial_frame.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bar::hedgehog {
namespace {

using radial_frame::put_point;

constexpr double LEFT = 96;
constexpr double TOP = 40;
constexpr std::size_t BINS = 44;
constexpr double SILHOUETTE = 88;  // width of the fullest bin
constexpr double EXTREME_PX = 8;  // the names of the extremes
constexpr std::string_view FONT = " font-family=\"-apple-system,Arial,sans-serif\"";

// The call-wide layout: the value scale and the plot box.
struct Layout {
    double hi;
    double lo;
    double span;
    double pw;  // plot width
    double xr;  // right end of the plot: the value axis
    double ph;  // plot height
    double bottom;
    double y(double v) const { return (1 - (v - lo) / span) * ph + TOP; }
};

struct Distribution {
    std::array<std::uint64_t, BINS> counts{};
    double scale = 1;  // the largest count, 1 when all are 0
};

std::uint32_t or_default(std::uint32_t colour, std::uint32_t fallback) { return colour == 0 ? fallback : colour; }

void side_silhouette(std::string& svg, const Layout& l, const Distribution& d, bool upper, std::uint32_t colour) {
    const double bin_height = l.ph / BINS;
    bool any = false;
    std::string points;
    double first_y = 0;
    double last_y = 0;
    for (std::size_t j = 0; j < BINS; ++j) {
        const double centre = l.hi - (static_cast<double>(j) + 0.5) / BINS * l.span;
        if ((centre >= 0) != upper) continue;
        const double y = TOP + (static_cast<double>(j) + 0.5) * bin_height;
        if (!any) first_y = y;
        any = true;
        last_y = y;
        points += " L";
        put_point(points, l.xr + static_cast<double>(d.counts[j]) / d.scale * SILHOUETTE, y);
    }
    if (!any) return;
    svg += "<path";
    common::attr_color(svg, "fill", colour);
    svg += " fill-opacity=\"0.85\" d=\"M";
    put_point(svg, l.xr, first_y);
    svg += points;
    svg += " L";
    put_point(svg, l.xr, last_y);
    svg += " Z\"/>";
}

void text_at(std::string& svg, double x, double y) {
    svg += "<text";
    common::attr_f2(svg, "x", x);
    common::attr_f2(svg, "y", y);
}

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t n = radial_frame::bar_count(spec);
    if (n == 0) return {};
    const std::uint32_t high = or_default(spec.color_high, 0xf43f5e);
    const std::uint32_t low = or_default(spec.color_low, 0x636efa);
    const auto colour_of = [&](double v) { return v >= 0 ? high : low; };

    Layout l{};
    for (std::size_t i = 0; i < n; ++i) {
        l.hi = std::fmax(l.hi, spec.values[i]);
        l.lo = std::fmin(l.lo, spec.values[i]);
    }
    l.span = std::fmax(l.hi - l.lo, 1e-9);
    l.pw = std::fmax(spec.width - 96.0 - 210.0, 40.0);
    l.xr = LEFT + l.pw;
    l.ph = std::fmax(spec.height - 40.0 - 34.0, 40.0);
    l.bottom = TOP + l.ph;
    const double y0 = l.y(0);
    const double cx1 = LEFT + 0.42 * l.pw;
    const double cx2 = LEFT + 0.78 * l.pw;
    const double xe = l.xr - 6;
    const double xb = l.xr + 88 + 14;

    std::string svg = radial_frame::open(spec, common::page_reserve(n, 180, 8192), 18);
    std::vector<hover::HoverSlot> slots;
    slots.reserve(n);

    svg += "<g fill=\"none\" stroke-linecap=\"round\">";
    std::size_t largest = 0;
    std::size_t smallest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = spec.values[i];
        const double yi = l.y(v);
        svg += "<path";
        common::attr_index(svg, "data-idx", i);
        common::attr_color(svg, "stroke", colour_of(v));
        svg += " stroke-width=\"1.1\" stroke-opacity=\"0.10\" d=\"M";
        put_point(svg, LEFT, y0);
        svg += " C";
        put_point(svg, cx1, y0);
        svg += ' ';
        put_point(svg, cx2, yi);
        svg += ' ';
        put_point(svg, xe, yi);
        svg += "\"/>";
        hover::HoverSlot slot;
        slot.title = spec.labels[i];
        slots.push_back(hover::kv(std::move(slot), "Delta", kit::fmt_fixed(v, 1)));
        if (v > spec.values[largest]) largest = i;
        if (v < spec.values[smallest]) smallest = i;
    }
    svg += "</g>";

    // The origin's name hangs under it, or stands over it when the origin
    // lies too low for the name to fit in the picture.
    const bool over = y0 + 46 > spec.height;
    svg += "<circle cx=\"96.00\"";
    common::attr_f2(svg, "cy", y0);
    svg += " r=\"3.5\" fill=\"#0f172a\"/><line x1=\"96.00\"";
    common::attr_f2(svg, "y1", y0);
    svg += " x2=\"96.00\"";
    common::attr_f2(svg, "y2", over ? y0 - 30 : y0 + 30);
    svg += " stroke=\"#94a3b8\" stroke-width=\"1\" stroke-dasharray=\"1,2\"/>";
    text_at(svg, LEFT, over ? y0 - 36 : y0 + 44);
    svg += " text-anchor=\"middle\"";
    svg += FONT;
    svg += " font-size=\"8.5\" fill=\"#64748b\">origin</text>";

    Distribution d;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (spec.values[i] - l.lo) / l.span;
        // A NaN position counts at the bottom.
        const double clamped = std::isnan(t) ? 0.0 : std::min(std::max(t, 0.0), 0.999999);
        const std::size_t bin =
            std::min<std::size_t>(static_cast<std::size_t>(std::floor((1 - clamped) * BINS)), BINS - 1);
        ++d.counts[bin];
    }
    const std::uint64_t fullest = *std::max_element(d.counts.begin(), d.counts.end());
    d.scale = fullest == 0 ? 1.0 : static_cast<double>(fullest);

    svg += "<line";
    common::attr_f2(svg, "x1", l.xr);
    svg += " y1=\"40.00\"";
    common::attr_f2(svg, "x2", l.xr);
    common::attr_f2(svg, "y2", l.bottom);
    svg += " stroke=\"#cbd5e1\" stroke-width=\"1\"/>";

    side_silhouette(svg, l, d, true, high);
    side_silhouette(svg, l, d, false, low);

    // Each name carries its grey itself, where the page's text colours under
    // another background find it.
    svg += "<g";
    svg += FONT;
    svg += " font-size=\"9\">";
    text_at(svg, l.xr, 28);
    svg += " text-anchor=\"middle\" fill=\"#64748b\">higher</text>";
    text_at(svg, l.xr, y0 - 6);
    svg += " text-anchor=\"middle\" fill=\"#64748b\"";
    // The name of zero stands half over the silhouettes: where a bin by it
    // holds values, their spikes run under it, and it stands on a halo of
    // the ground.
    const double bin_height = l.ph / BINS;
    bool spiked = false;
    for (std::size_t j = 0; j < BINS && !spiked; ++j) {
        const double centre = TOP + (static_cast<double>(j) + 0.5) * bin_height;
        spiked = d.counts[j] > 0 && centre > y0 - 16 - bin_height && centre < y0 + 3 + bin_height;
    }
    if (spiked) kit::put_text_halo(svg, 0xffffff);
    svg += ">same</text>";
    text_at(svg, l.xr, l.bottom + 16);
    svg += " text-anchor=\"middle\" fill=\"#64748b\">lower</text></g>";

    std::size_t at_or_above = 0;
    for (std::size_t i = 0; i < n; ++i) at_or_above += spec.values[i] >= 0 ? 1 : 0;
    // Halves away from zero.
    const std::int64_t share =
        kit::sat_i64(std::round(static_cast<double>(at_or_above) / static_cast<double>(n) * 100));
    // The shares and the names of the extremes take their side's colour, a
    // shade of it that reads on the card.
    const auto percent = [&](double y, std::uint32_t colour, std::int64_t value) {
        text_at(svg, xb, y);
        svg += FONT;
        svg += " font-size=\"18\" font-weight=\"800\"";
        common::attr_color(svg, "fill", kit::ink_in_hue(0xffffff, colour));
        svg += ">";
        kit::put_int(svg, value);
        svg += "%</text>";
    };
    percent(std::max(l.y(l.hi * 0.5), 64.0), high, share);
    percent(std::min(l.y(l.lo * 0.5), l.bottom - 24), low, 100 - share);

    // The names of the extremes (one, where they are one bar) stand right of
    // the silhouettes: where they may run out of the picture, into each
    // other or into a share, the page fits them once laid out.
    const std::vector<std::size_t> extremes =
        largest == smallest ? std::vector<std::size_t>{largest} : std::vector<std::size_t>{largest, smallest};
    std::vector<common::NameBox> boxes;
    for (const std::size_t i : extremes)
        boxes.push_back(common::name_box(spec.labels[i], xb, l.y(spec.values[i]) - 4, 1, EXTREME_PX));
    for (const double y : {std::max(l.y(l.hi * 0.5), 64.0), std::min(l.y(l.lo * 0.5), l.bottom - 24)})
        boxes.push_back(common::name_box("100%", xb, y, 1, 18));
    const bool fitted = common::boxes_crowd(boxes, {2, 2, spec.width - 2.0, spec.height - 2.0});
    for (const std::size_t i : extremes) {
        const double v = spec.values[i];
        const double y = l.y(v);
        svg += "<line";
        common::attr_f2(svg, "x1", xe);
        common::attr_f2(svg, "y1", y);
        common::attr_f2(svg, "x2", xb);
        common::attr_f2(svg, "y2", y);
        common::attr_color(svg, "stroke", colour_of(v));
        svg += " stroke-width=\"1\" stroke-dasharray=\"1,2\"/>";
        text_at(svg, xb, y - 4);
        svg += FONT;
        svg += " font-size=\"8\"";
        common::attr_color(svg, "fill", kit::ink_in_hue(0xffffff, colour_of(v)));
        svg += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(svg, spec.labels[i]);
        svg += "</text>";
    }

    return radial_frame::close(spec, svg, hover::slots_to_json(slots), fitted ? ".tw-nm" : "",
                               "text[font-size='18']");
}

}  // namespace tarn::bar::hedgehog
