// The burst chart: a baseline category and every other category (the
// comparison group) fanned out around one centre. Each bubble's direction
// follows its group, its distance its x within the group, its radius its
// absolute size; smaller bubbles stray from their group's direction by a
// fixed amount drawn from their index.
#include "services/plot/statistical/bubble/burst.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/splitmix.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/common/distinct_texts.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::bubble::burst {
namespace {

// SVG's y grows downward, so the negative angles point above the centre.
constexpr double BASELINE_ANGLE = -2.199114857512855;     // -0.7π: upper left
constexpr double COMPARISON_ANGLE = -0.9424777960769379;  // -0.3π: upper right
// The widest stray, reached only by the smallest bubbles; larger ones get a shrinking share of it.
constexpr double SPREAD_ANGLE = 3.078760800517997;        // 0.98π: almost half a turn either way
constexpr std::uint32_t COMPARISON_DEFAULT = 0xff7a45;
constexpr std::size_t TOPICS_SHOWN = 8;

using common::Extent;

// v held to [0, 1]; a NaN stays NaN.
double unit(double v) {
    if (v < 0.0) return 0.0;
    if (v > 1.0) return 1.0;
    return v;
}

// Only `a` is folded, so `b` must already be lower case or nothing with a capital in it could
// match.
bool equals_ascii_folded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && kit::ascii_lower(a) == b;
}

bool names_before(std::string_view text) {
    return equals_ascii_folded(text, "avant") || equals_ascii_folded(text, "before");
}

// A channel rounded half away from zero, negative values and NaN giving 0.
std::uint32_t channel(double v) { return kit::sat_u8(std::round(v)); }

std::uint32_t rgb(double r, double g, double b) { return channel(r) << 16 | channel(g) << 8 | channel(b); }

// The grey-blue ramp of the baseline bubbles: #d5dae2 for the smallest size,
// #64748b for the largest.
std::uint32_t baseline_colour(double ts) { return rgb(213 - 113 * ts, 218 - 102 * ts, 226 - 87 * ts); }

// The two-colour ramp from `low` to `high`, channel by channel.
std::uint32_t ramp(std::uint32_t low, std::uint32_t high, double t) {
    double c[3];
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 gives shifts of 16, 8 and 0: red, green, blue.
        const int shift = 16 - 8 * k;
        const std::int32_t lo = static_cast<std::int32_t>((low >> shift) & 0xff);
        const std::int32_t hi = static_cast<std::int32_t>((high >> shift) & 0xff);
        // The signed difference lets a channel fall as well as rise. From 0x636efa to 0xf43f5e at
        // t = 0.5, red goes from 99 towards 244 and gives 171.5, rounded to 172, while green drops
        // from 110 towards 63 and gives 86.5, rounded to 87.
        c[k] = lo + t * (hi - lo);
    }
    return rgb(c[0], c[1], c[2]);
}

}  // namespace

double jitter(std::size_t i) {
    const std::uint64_t h = kit::splitmix64_mix((2 * static_cast<std::uint64_t>(i)) ^ 0x9e3779b97f4a7c14ULL);
    // A remainder of 0 gives -1, 500000 gives 0 and 999999 gives 0.999998, so 1 is not reached.
    // Nothing but the index goes in, so a point keeps its place from one drawing to the next.
    return static_cast<double>(h % 1000000) / 1000000.0 * 2.0 - 1.0;
}

std::string render(const BubbleSpec& s) {
    // `y` plays no part in this chart. The loops below index x, sizes and categories without a
    // check, which holds because n is the shortest of the three.
    const std::size_t n = std::min({s.x.size(), s.sizes.size(), s.categories.size()});
    if (n == 0) return {};
    const common::DistinctTexts categories(s.categories, n, false);
    // The chart needs a baseline and something to compare it with, so a single distinct category
    // draws nothing.
    if (categories.size() < 2) return {};

    // The first listed name stands as baseline unless one of the names means "before". With
    // "Après" listed ahead of "Avant", the baseline becomes "Avant" and "Après" the comparison.
    std::string_view baseline = categories[0];
    for (std::string_view c : categories.names()) {
        if (names_before(c)) {
            baseline = c;
            break;
        }
    }
    // With three or more categories this is just the first name that is not the baseline. It
    // labels the legend entry; the points of all the others are still drawn on the comparison
    // side.
    std::string_view comparison;
    for (std::string_view c : categories.names()) {
        if (c != baseline) {
            comparison = c;
            break;
        }
    }

    // Topics count only when every point has one.
    const bool topics_in_use = s.x_categories.size() >= n;
    const common::DistinctTexts topics =
        topics_in_use ? common::DistinctTexts(s.x_categories, n, true) : common::DistinctTexts();
    // Colour values count only when they cover every drawn point; a shorter list is ignored as a
    // whole, so the colouring loop can index it freely.
    const bool colour_values_in_use = s.color_values.size() >= n;
    // x is ranged per group, so each group spreads over the full distance from the inner to the
    // outer ring: with a baseline of 0 to 10 and a comparison of 100 to 200, x = 10 and x = 200
    // both land on the outer ring. Sizes and colour values share one range across the groups.
    Extent x_base, x_comp, size_ext, colour_ext;
    for (std::size_t i = 0; i < n; ++i) {
        (s.categories[i] == baseline ? x_base : x_comp).add(s.x[i]);
        size_ext.add(std::fabs(s.sizes[i]));
        // An infinite colour value would stretch the range until the finite ones could no longer
        // be told apart, so it is kept out here.
        if (colour_values_in_use && std::isfinite(s.color_values[i])) colour_ext.add(s.color_values[i]);
    }

    const std::int32_t w = s.width;
    const std::int32_t h = s.height;
    // Lengths follow the shorter side. A picture of 900 by 500 gives m = 500, outer = 230, inner =
    // 15 and a centre at (450, 285), 35 below the middle; the glow then sits at y = 128.6 with a
    // radius of 142.6.
    const double m = static_cast<double>(std::min(w, h));
    const double outer = 0.46 * m;
    const double inner = 0.03 * m;
    const double cx0 = 0.5 * w;
    const double cy0 = 0.5 * h + 0.07 * m;
    const double zone_cy = cy0 - 0.68 * outer;
    const double zone_r = 0.62 * outer;
    const std::uint32_t comparison_colour = s.color_hex != 0 ? s.color_hex : COMPARISON_DEFAULT;

    std::string svg;
    // An estimate of the final length, to spare regrowth; the saturating arithmetic keeps a huge n
    // from wrapping round to a small number.
    svg.reserve(kit::sat_add_u64(8192, kit::sat_mul_u64(220, n)));
    common::svg_open(svg, w, h);
    // With userSpaceOnUse the gradient takes the same pixel coordinates as the circle it fills; by
    // default SVG would read them relative to the circle's bounding box.
    svg += "<defs><radialGradient id=\"twZone\" gradientUnits=\"userSpaceOnUse\"";
    common::attr_f2(svg, "cx", cx0);
    common::attr_f2(svg, "cy", zone_cy);
    common::attr_f2(svg, "r", zone_r);
    svg +=
        "><stop offset=\"0%\" stop-color=\"#fbbf24\" stop-opacity=\"0.30\"/>"
        "<stop offset=\"55%\" stop-color=\"#fbbf24\" stop-opacity=\"0.10\"/>"
        "<stop offset=\"100%\" stop-color=\"#fbbf24\" stop-opacity=\"0\"/></radialGradient></defs><circle";
    common::attr_f2(svg, "cx", cx0);
    common::attr_f2(svg, "cy", zone_cy);
    common::attr_f2(svg, "r", zone_r);
    svg += " fill=\"url(#twZone)\"/><g stroke=\"#94a3b8\" stroke-opacity=\"0.22\" stroke-width=\"1\">";
    // Spokes every 5 degrees, from the inner radius to 5% beyond the outer ring.
    for (int k = 0; k < 72; ++k) {
        const double theta = 2.0 * std::numbers::pi * k / 72.0;
        const double c = std::cos(theta);
        const double sn = std::sin(theta);
        svg += "<line";
        common::attr_f2(svg, "x1", cx0 + inner * c);
        common::attr_f2(svg, "y1", cy0 + inner * sn);
        common::attr_f2(svg, "x2", cx0 + 1.05 * outer * c);
        common::attr_f2(svg, "y2", cy0 + 1.05 * outer * sn);
        svg += "/>";
    }
    svg += "</g><g fill=\"none\" stroke=\"#cbd5e1\" stroke-opacity=\"0.85\" stroke-width=\"1\">";
    // The seventh ring is the outer radius itself. With inner = 15 and outer = 230 the rings are
    // about 30.71 apart, the first at 45.71.
    for (int k = 1; k <= 7; ++k) {
        svg += "<circle";
        common::attr_f2(svg, "cx", cx0);
        common::attr_f2(svg, "cy", cy0);
        common::attr_f2(svg, "r", inner + (outer - inner) * k / 7.0);
        svg += "/>";
    }
    svg += "</g>";

    const std::span<const std::uint32_t> palette = s.palette;
    std::vector<hover::HoverSlot> slots;
    slots.reserve(n);
    // Slots are pushed in the same index order as the circles, so the position of a slot in the
    // list equals the circle's data-idx. Skipping a point in this loop would shift every later
    // tooltip.
    for (std::size_t i = 0; i < n; ++i) {
        const bool in_baseline = s.categories[i] == baseline;
        const Extent& group = in_baseline ? x_base : x_comp;
        // 0 for the smallest absolute size, 1 for the largest; it drives the stray, the radius and
        // the baseline's grey.
        const double ts = unit((std::fabs(s.sizes[i]) - size_ext.lo) / size_ext.span());
        const double tx = unit((s.x[i] - group.lo) / group.span());
        // The largest bubble has a spread of 0 and lies exactly on its group's direction. At ts =
        // 0.5 the spread is about 0.33, a stray of up to 58 degrees either way; at ts = 0 it is 1,
        // up to 176.4 degrees.
        const double spread = std::pow(1.0 - ts, 1.6);
        const double angle = (in_baseline ? BASELINE_ANGLE : COMPARISON_ANGLE) + spread * SPREAD_ANGLE * jitter(i);
        const double d = inner + tx * (outer - inner);
        const bool has_topic = topics_in_use && !s.x_categories[i].empty();
        std::uint32_t colour = 0;
        // The order of the cases sets the precedence: the baseline is always grey by size, then a
        // topic wins over colour values, and the single comparison colour serves when neither is
        // given.
        if (in_baseline) {
            colour = baseline_colour(ts);
        } else if (has_topic) {
            // The index in the distinct list is also the one the topic legend uses, so a bubble
            // and its legend dot get the same colour.
            colour = common::palette_color(palette, topics.find(s.x_categories[i]).value_or(0));
        } else if (!colour_values_in_use) {
            colour = comparison_colour;
        } else {
            const double tc = unit((s.color_values[i] - colour_ext.lo) / colour_ext.span());
            colour =
                s.colorscale.empty() ? ramp(s.color_low, s.color_high, tc) : common::colorscale_color(s.colorscale, tc);
        }
        svg += "<circle";
        common::attr_index(svg, "data-idx", i);
        common::attr_f2(svg, "cx", cx0 + d * std::cos(angle));
        common::attr_f2(svg, "cy", cy0 + d * std::sin(angle));
        common::attr_f2(svg, "r", s.min_size + ts * (s.max_size - s.min_size));
        common::attr_color(svg, "fill", colour);
        svg += " fill-opacity=\"0.88\"/>";

        hover::HoverSlot slot;
        // The label titles the tooltip; a missing or empty one gives way to the category.
        slot.title = i < s.labels.size() && !s.labels[i].empty() ? s.labels[i] : s.categories[i];
        slot.add_kv("Groupe", s.categories[i]);
        slot.add_kv("Position", kit::fmt_fixed(s.x[i], 2));
        // The size keeps its sign here, although the radius follows its absolute value.
        slot.add_kv("Taille", kit::fmt_fixed(s.sizes[i], 1));
        if (has_topic) slot.add_kv("Sujet", s.x_categories[i]);
        slots.push_back(std::move(slot));
    }

    if (!s.title.empty()) {
        svg += "<text";
        common::attr_f2(svg, "x", cx0);
        svg +=
            " y=\"22\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"11\" "
            "font-weight=\"700\" fill=\"#1e293b\" letter-spacing=\"3\" class=\"tw-ttl\">";
        kit::escape_xml(svg, s.title);
        svg += "</text>";
    }

    // A name longer than the room its entry leaves (up to the next entry,
    // or the picture's right edge) is written with that room, and the page
    // fits it there, its whole text in its tooltip.
    bool groups_fitted = false, topics_fitted = false;
    // Writes attributes only, so it must be called while the text element's opening tag is still
    // unfinished. `fitted` is set but not cleared, so one overlong name is enough to mark its row
    // for fitting.
    const auto put_room = [&](std::string_view name, double room, double font_px, std::string_view row,
                              bool& fitted) {
        if (!common::name_overruns(name, room, font_px)) return;
        svg += " class=\"";
        svg += row;
        svg += '"';
        common::attr_f2(svg, "data-tw-room", std::max(room, 0.0));
        fitted = true;
    };
    const std::int32_t hw = w / 2;
    const std::int32_t legend_cy = kit::sat_add(h, -34.0);
    const std::int32_t legend_ty = kit::sat_add(h, -30.0);
    const auto group_entry = [&](double circle_dx, double text_dx, double room, std::uint32_t colour,
                                 std::string_view name) {
        svg += "<circle";
        common::attr_i(svg, "cx", kit::sat_add(hw, circle_dx));
        common::attr_i(svg, "cy", legend_cy);
        svg += " r=\"6\"";
        common::attr_color(svg, "fill", colour);
        svg += " fill-opacity=\"0.88\"/><text";
        common::attr_i(svg, "x", kit::sat_add(hw, text_dx));
        common::attr_i(svg, "y", legend_ty);
        put_room(name, room, 9.5, "tw-bn", groups_fitted);
        svg += " font-family=\"system-ui,sans-serif\" font-size=\"9.5\" fill=\"#475569\">";
        kit::escape_xml(svg, name);
        svg += "</text>";
    };
    // The room ends where the next dot begins: the text starts at -78, and 92 further on is 14,
    // the left edge of the dot of radius 6 centred at 20.
    group_entry(-90, -78, 92, 0x94a3b8, baseline);
    // The text starts 32 right of the middle, so taking off 36 leaves 4 pixels before the
    // picture's edge: at a width of 900 the room is 414, from 482 to 896.
    group_entry(20, 32, static_cast<double>(w) - hw - 36, comparison_colour, comparison);

    const std::int32_t topic_cy = kit::sat_add(h, -16.0);
    const std::int32_t topic_ty = kit::sat_add(h, -13.0);
    // The legend stops at eight topics; bubbles of later topics are still drawn in their palette
    // colours.
    const std::size_t topics_shown = std::min(TOPICS_SHOWN, topics.size());
    // Topics whose row would run past the picture share its width evenly,
    // each name fitted to its share.
    double row_end = 26;
    // Mirrors the advance at the end of the drawing loop, 6 pixels per byte of the name plus 26,
    // and has to stay equal to it. Eight names of 20 bytes reach 1194, which is too wide for 900,
    // so each gets a pitch of 108 instead.
    for (std::size_t k = 0; k < topics_shown; ++k) row_end += 6.0 * static_cast<double>(topics[k].size()) + 26.0;
    const bool topics_even = row_end > w;
    const double topic_pitch = topics_shown > 0 ? (w - 36.0) / static_cast<double>(topics_shown) : 0;
    std::int32_t xk = 26;
    for (std::size_t k = 0; k < topics_shown; ++k) {
        // Computed afresh from k, which replaces the advance made at the loop's end and keeps
        // truncation from adding up along the row.
        if (topics_even) xk = kit::sat_i32(26.0 + topic_pitch * static_cast<double>(k));
        svg += "<circle";
        common::attr_i(svg, "cx", xk);
        common::attr_i(svg, "cy", topic_cy);
        svg += " r=\"4\"";
        common::attr_color(svg, "fill", common::palette_color(palette, k));
        svg += " fill-opacity=\"0.9\"/><text";
        common::attr_i(svg, "x", kit::sat_add(xk, 8));
        common::attr_i(svg, "y", topic_ty);
        // The text starts 8 right of its dot and the next dot reaches 4 left of its centre, so 16
        // off the pitch leaves a gap of 4 between them.
        if (topics_even) put_room(topics[k], topic_pitch - 16.0, 8.5, "tw-bt", topics_fitted);
        svg += " font-family=\"system-ui,sans-serif\" font-size=\"8.5\" fill=\"#64748b\">";
        kit::escape_xml(svg, topics[k]);
        svg += "</text>";
        xk = kit::sat_add(xk, 6.0 * static_cast<double>(topics[k].size()) + 26.0);
    }
    svg += "</svg>";
    // Comes after both legend rows, since they set the two flags.
    common::put_name_fit(svg, {{".tw-bn", groups_fitted}, {".tw-bt", topics_fitted}});
    return hover::build_chart_html(s.title, svg, hover::slots_to_json(slots));
}

}  // namespace tarn::bubble::burst
