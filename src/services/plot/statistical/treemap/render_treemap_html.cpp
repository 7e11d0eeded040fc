#include "services/plot/statistical/treemap/render_treemap_html.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/icicle/common.h"
#include "services/plot/statistical/treemap/common.h"
#include "services/plot/statistical/treemap/voronoi.h"

namespace tarn::treemap {

namespace {

using common::Prepared;
using common::TileRect;

// What tells the tile variants apart. `before_fill` follows the geometry and
// leaves its last value open (or is empty); `after_fill` closes the element.
struct TilePaint {
    double inset;
    std::size_t bytes_per_tile;
    std::string_view before_fill;
    std::string_view after_fill;
    std::string_view label_colour;
};

// clang-format off
constexpr std::array<TilePaint, TreemapVariant::COUNT - 1> PAINTS{{
    {0,  200, R"( rx="4)", R"(" stroke="#fff" stroke-width="2"/>)",  "#fff"},     // basic
    {0,  180, "",          R"("/>)",                                 "#fff"},     // flat
    {0,  220, R"( rx="3)", R"(" fill-opacity="0.18" stroke=")",       "#1f2937"},  // outlined: stroke follows
    {6,  200, R"( rx="6)", R"("/>)",                                 "#fff"},     // gapped
    {14, 240, R"( rx="3)", R"(" stroke="#fff" stroke-width="1.5"/>)", "#fff"},     // nested
    {0,  200, R"( rx="2)", R"(" stroke="#0f172a" stroke-width="0.5"/>)", "#fff"},  // heat
    {0,  200, R"( rx="3)", R"(" fill-opacity=")",                    "#fff"},     // mono: opacity follows
    {0,  240, R"( rx="4)", R"(" stroke="#fff" stroke-width="2"/>)",  "#fff"},     // trend
}};
// clang-format on

void frame_and_caption(std::string& svg, const Prepared& p) {
    for (const common::GroupTile& g : p.groups) {
        const icicle::common::Rect f{g.rect.x - 8, g.rect.y - 22, g.rect.w + 16, g.rect.h + 30};
        if (!(f.w >= 4) || !(f.h >= 4)) continue;
        auto it = p.group_colors.find(g.name);
        const std::uint32_t c = it == p.group_colors.end() ? p.palette[0] : it->second;
        svg += "<rect";
        icicle::common::rect_attrs(svg, f);
        svg += R"( rx="6)";
        common::fill_hex(svg, c);
        svg += R"(" fill-opacity="0.10" stroke=")";
        kit::put_hex_color(svg, c);
        svg += R"(" stroke-width="1.4"/><text x=")";
        kit::put_f2(svg, f.x + 10);
        svg += R"(" y=")";
        kit::put_f2(svg, f.y + 14);
        // The group's name in the group's colour, a shade of it where that
        // does not read on the frame's tint.
        svg += R"(" font-family="Arial,sans-serif" font-size="11" font-weight="700" fill=")";
        kit::put_hex_color(svg, kit::ink_in_hue(kit::blend_colour(c, 0.10, 0xffffff), c));
        // A name longer than its frame (bold letters take a little more
        // room) is shortened to it; it then takes the pointer, to show its
        // whole text as its tooltip.
        const double room = (f.w - 20) / 1.1;
        svg += tarn::common::name_overruns(g.name, room, 11) ? R"(">)" : R"(" pointer-events="none">)";
        tarn::common::put_name_within(svg, g.name, room, 11);
        svg += "</text>";
    }
}

// Trend badge after the tile's label: the change against the previous value
// at the tile's item position.
void trend_badge(std::string& svg, const TreemapSpec& spec, const Prepared& p, std::size_t i, const TileRect& t,
                 std::uint32_t colour) {
    if (!(t.h > 30) || !(t.w > 46)) return;
    const std::size_t item = p.leaf_items[i];
    if (item >= spec.comparisons.size()) return;
    const std::string text = trend_badge_text(p.leaf_values[i], spec.comparisons[item]);
    if (text.empty()) return;
    const bool up = text.starts_with("\u25b2");
    // Characters, not bytes: the arrow is one character of three bytes.
    std::size_t chars = 0;
    for (std::size_t k = 0; k < text.size(); k += std::max<std::size_t>(kit::utf8_char_len(text, k), 1)) ++chars;
    // A tile too narrow for the whole badge leaves it out: a badge cut to
    // the tile would leave its text's ends on the tile's own colour.
    const double bw = static_cast<double>(chars) * 5.6 + 10;
    if (bw > t.w - 8) return;
    const double bx = t.x + t.w - bw - 4;
    const double by = t.y + 4;
    // A badge that would cover the tile's name is left out: the change is
    // the tile's to tell, its name is what the tile is.
    if (const auto name = common::label_box(p, i); name && name->meets({bx, by, bx + bw, by + 15})) return;
    svg += R"(<rect class="tw-val" x=")";
    kit::put_f2(svg, bx);
    svg += R"(" y=")";
    kit::put_f2(svg, by);
    svg += R"(" width=")";
    kit::put_f2(svg, bw);
    svg += R"(" height="15" rx="7" fill=")";
    svg += up ? "#10B981" : "#EF4444";
    svg += R"(" opacity="0.92"/><text class="tw-val" x=")";
    kit::put_f2(svg, bx + bw / 2);
    svg += R"(" y=")";
    kit::put_f2(svg, by + 11);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" font-weight="700" fill=")";
    // The badge is a pill: the ends of its text come near its rounded ends,
    // where the tile shows through, so the ink reads on the blends of badge
    // and tile there too.
    const std::uint32_t badge = kit::blend_colour(up ? 0x10b981 : 0xef4444, 0.92, colour);
    const std::uint32_t ink = kit::ink_on_chip(badge, colour, 0xffffff);
    if (ink == 0xffffff) svg += "#fff";
    else kit::put_hex_color(svg, ink);
    svg += R"(">)";
    svg += text;
    svg += "</text>";
}

}  // namespace

std::uint32_t heat_color(double t) {
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(kit::sat_u64(std::round(v)), 255));
    };
    return channel(30 + 190 * t) << 16 | channel(58 - 20 * t) << 8 | channel(138 - 100 * t);
}

std::string trend_badge_text(double current, double previous) {
    if (!std::isfinite(previous) || previous == 0) return {};
    const double change = (current - previous) / std::fabs(previous) * 100.0;
    std::string out = change >= 0 ? "\u25b2 " : "\u25bc ";
    // Correctly rounded to one decimal, ties to even: the standard fixed form.
    char digits[400];
    const auto res = std::to_chars(digits, digits + sizeof(digits), std::fabs(change), std::chars_format::fixed, 1);
    out.append(digits, res.ptr);
    out += '%';
    return out;
}

void render_treemap_html(std::string& out, const TreemapSpec& spec) {
    out.clear();
    if (spec.variant == TreemapVariant::Voronoi) {
        voronoi::render(out, spec);
        return;
    }
    const TilePaint& paint = PAINTS[spec.variant];
    const std::optional<Prepared> prepared = common::prepare_with_pad(spec, paint.inset);
    if (!prepared) return;
    const Prepared& p = *prepared;
    const std::size_t k = p.tiles.size();

    std::string svg;
    svg.reserve(2048 + k * paint.bytes_per_tile);
    common::open_svg(svg, spec);

    std::vector<TileRect> rects = p.tiles;
    if (spec.variant == TreemapVariant::Gapped)
        for (TileRect& r : rects)
            if (r.w > 10 && r.h > 10) r = {r.x + 4, r.y + 4, r.w - 8, r.h - 8};
    if (spec.variant == TreemapVariant::Nested && p.grouped) frame_and_caption(svg, p);
    double lo = 0, range = 1e-9;
    if (spec.variant == TreemapVariant::Heat) {
        const auto [mn, mx] = std::minmax_element(p.leaf_values.begin(), p.leaf_values.end());
        lo = *mn;
        range = std::max(*mx - *mn, 1e-9);
    }

    // The labels read the tile rectangles of the layout; gapped labels use the
    // shrunk ones, so the layout record is given the drawn rectangles.
    Prepared drawn;
    const Prepared* label_source = &p;
    if (spec.variant == TreemapVariant::Gapped) {
        drawn = p;
        drawn.tiles = rects;
        label_source = &drawn;
    }

    for (std::size_t i = 0; i < k; ++i) {
        const TileRect& r = rects[i];
        if (!(r.w >= 0.5) || !(r.h >= 0.5)) continue;
        svg += "<rect";
        common::tile_data_attrs(svg, p, i);
        icicle::common::rect_attrs(svg, {r.x, r.y, r.w, r.h});
        if (paint.before_fill.empty()) svg.pop_back();  // flat: the fill closes the height's quote
        svg += paint.before_fill;
        const std::uint32_t colour =
            spec.variant == TreemapVariant::Heat
                ? heat_color(std::clamp((p.leaf_values[i] - lo) / range, 0.0, 1.0))
                : (spec.variant == TreemapVariant::Mono ? p.palette[0] : common::leaf_color(p, i));
        common::fill_hex(svg, colour);
        svg += paint.after_fill;
        // What the tile shows: its colour, or that colour see-through over
        // the white card.
        std::uint32_t shown = colour;
        if (spec.variant == TreemapVariant::Outlined) {
            kit::put_hex_color(svg, colour);
            svg += R"(" stroke-width="2"/>)";
            shown = kit::blend_colour(colour, 0.18, 0xffffff);
        } else if (spec.variant == TreemapVariant::Mono) {
            // The tile's ink is chosen on its fill at the opacity as written,
            // to the hundredth the browser paints it at.
            const double opacity =
                std::round((k == 1 ? 0.95 : 0.35 + 0.6 * static_cast<double>(k - 1 - i) / static_cast<double>(k - 1)) *
                           100) /
                100;
            kit::put_f2(svg, opacity);
            svg += R"(" stroke="#fff" stroke-width="1.5"/>)";
            shown = kit::blend_colour(colour, opacity, 0xffffff);
        }
        common::label_inside(svg, *label_source, i, paint.label_colour, shown, spec.show_text);
        if (spec.variant == TreemapVariant::Trend) trend_badge(svg, spec, p, i, r, shown);
    }
    candlestick::common::finalize(out, std::move(svg), spec);
}

}  // namespace tarn::treemap
