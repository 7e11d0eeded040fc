#include "services/plot/statistical/funnel/render_funnel_html.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/funnel/common.h"
#include "services/plot/statistical/funnel/compare.h"
#include "services/plot/statistical/funnel/grouped.h"
#include "services/plot/statistical/funnel/rounded.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::funnel {
namespace {

using common::FunnelLayout;
using Point = std::pair<std::int64_t, std::int64_t>;

// Reserved bytes per stage of each inline variant.
std::size_t stage_bytes(FunnelVariant::Code v) {
    switch (v) {
        case FunnelVariant::Stepped: return 220;
        case FunnelVariant::Chevron: return 280;
        case FunnelVariant::Conversion: return 320;
        default: return 260;
    }
}

void open_mark(std::string& out, std::string_view tag, std::size_t index, std::string_view label) {
    out += '<';
    out += tag;
    out += R"( data-idx=")";
    kit::put_uint(out, index);
    out += R"(" data-lbl=")";
    kit::escape_xml(out, label);
    out += '"';
}

void close_mark(std::string& out, std::uint32_t color, std::string_view opacity) {
    out += R"( fill=")";
    kit::put_hex_color(out, color);
    out += R"(" opacity=")";
    out += opacity;
    out += R"("/>)";
}

// One stage in its row: what its mark carries and where the row lies.
struct StageRow {
    std::size_t index = 0;
    std::string_view label;
    std::uint32_t color = 0;
    std::int64_t top = 0;
    std::int64_t bottom = 0;
};

void path_mark(std::string& out, const StageRow& row, std::initializer_list<Point> points, std::string_view opacity) {
    open_mark(out, "path", row.index, row.label);
    out += R"( d=")";
    bool first = true;
    for (const auto& [x, y] : points) {
        out += first ? "M " : " L ";
        first = false;
        kit::put_int(out, x);
        out += ' ';
        kit::put_int(out, y);
    }
    out += R"( Z")";
    close_mark(out, row.color, opacity);
}

// The trapezoid of the basic, inverted and conversion funnels and the pyramid.
// A pointed one (the pyramid's last stage) leaves out its bottom-left corner.
void trapezoid(std::string& out, const StageRow& row, std::int64_t cx, std::int32_t wt, std::int32_t wb,
               std::string_view opacity, bool pointed) {
    const std::int64_t ht = wt / 2, hb = wb / 2;
    const std::int64_t yt = row.top, yb = row.bottom;
    if (pointed) {
        path_mark(out, row, {{cx - ht, yt}, {cx + ht, yt}, {cx + hb, yb}}, opacity);
    } else {
        path_mark(out, row, {{cx - ht, yt}, {cx + ht, yt}, {cx + hb, yb}, {cx - hb, yb}}, opacity);
    }
}

// The pyramid's shaped ratio: each stage at least as wide as its place in the
// stack, the last ending in a point.
double shaped_ratio(const FunnelLayout& layout, std::size_t i) {
    const double n = static_cast<double>(layout.count);
    const double floor_ratio = i + 1 < layout.count ? static_cast<double>(layout.count - 1 - i) / n : 0.0;
    const double ratio = layout.values[i] / layout.max_value;
    const double product = static_cast<double>(layout.count - i) * ratio / n;
    if (std::isnan(product)) return floor_ratio;
    return std::max(floor_ratio, product);
}

// The widest a character of a stage's name (11 pixels of bold Arial) is drawn.
constexpr double NAME_CHAR_WIDTH = 7.0;

// A stage's name beside its shape, on the page, in the page's grey.
void label_beside(std::string& out, std::int64_t x, std::int64_t y, std::string_view label, bool fitted) {
    out += R"(<text x=")";
    kit::put_int(out, x);
    out += R"(" y=")";
    kit::put_int(out, y + 4);
    out += R"(" font-family="Arial,sans-serif" font-size="11" font-weight="700" fill="#374151" )"
           R"(pointer-events="none")";
    out += fitted ? R"( class="tw-nm">)" : ">";
    kit::escape_xml(out, kit::utf8_cut(label, common::INSIDE_LABEL_BYTES));
    out += "</text>";
}

// The drop from one stage to the next, written where the two meet: it
// stands half on each, so it takes a white chip of its own under it, on which
// its red reads whatever the stages and the page are painted with. Where the
// page fits its names (stages too low for them), drops are thinned with the
// names and take no chip, which would stay over the names the page keeps:
// a white halo of its letters, which goes with them, stands in its place.
void drop_label(std::string& out, std::int64_t cx, std::int64_t yb, double value, double next, bool chip) {
    const double drop = (1.0 - next / value) * 100.0;
    std::string number;
    kit::put_f2(number, drop);
    // The arrow, a space, the number and the sign, at most 6 pixels each in
    // 9 pixels of bold Arial, and 3 pixels of chip on either side; the chip
    // reaches past the arrow's glyph, which stands taller than the digits.
    const std::int64_t chip_w = 6 * static_cast<std::int64_t>(number.size() + 3) + 6;
    if (chip) {
        out += R"(<rect x=")";
        kit::put_int(out, cx - chip_w / 2);
        out += R"(" y=")";
        kit::put_int(out, yb - 8);
        out += R"(" width=")";
        kit::put_int(out, chip_w);
        out += R"(" height="17" rx="8" fill="#ffffff"/>)";
    }
    out += R"(<text class="tw-val" x=")";
    kit::put_int(out, cx);
    out += R"(" y=")";
    kit::put_int(out, yb + 5);
    out += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" font-weight="700" )"
           R"(fill="#dc2626")";
    if (!chip) kit::put_fixed_halo(out, 0xffffff);
    out += ">&#8595; ";
    out += number;
    out += "%</text>";
}

std::string inline_variant(const FunnelSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const FunnelLayout& layout = *prepared;
    const std::size_t n = layout.count;
    const FunnelVariant::Code variant = spec.variant;
    const std::int32_t pw = layout.max_width;
    const std::int64_t cx = layout.center_x;
    const std::int64_t sh = layout.stage_height;
    auto ratio = [&](std::size_t i) { return layout.values[i] / layout.max_value; };
    auto width = [&](double r) { return common::stage_width(r, pw); };

    std::string svg;
    svg.reserve(n * stage_bytes(variant) + 1024);
    const slope::common::FrameInput frame = spec.frame();
    slope::common::open_svg(svg, frame);
    std::string drops;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = variant == FunnelVariant::Inverted ? n - 1 - k : k;
        const std::int64_t yt = layout.row_top(k);
        const std::int64_t yb = yt + sh;
        const std::int64_t ym = yt + sh / 2;
        const std::string& label = layout.labels[i];
        const std::uint32_t color = tarn::common::palette_color(spec.palette, i);
        const StageRow row{i, label, color, yt, yb};
        std::int32_t wt = 0;
        bool inside = true;
        // How wide the stage is at its name's line.
        double room = 0;
        switch (variant) {
            case FunnelVariant::Stepped: {
                const std::int32_t w = width(ratio(i));
                room = w;
                open_mark(svg, "rect", i, label);
                svg += R"( x=")";
                kit::put_int(svg, cx - w / 2);
                svg += R"(" y=")";
                kit::put_int(svg, yt);
                svg += R"(" width=")";
                kit::put_int(svg, w >= 3 ? w : 2);
                svg += R"(" height=")";
                kit::put_int(svg, sh);
                svg += R"(" rx="3")";
                close_mark(svg, color, "0.92");
                break;
            }
            case FunnelVariant::Chevron: {
                const std::int32_t w = width(ratio(i));
                const std::int64_t xl = cx - w / 2, xr = cx + w / 2;
                // A stage of a value below zero is drawn turned about, its
                // body as wide as its magnitude's.
                room = std::fabs(static_cast<double>(w)) - 32.0;
                path_mark(svg, row, {{xl, yt}, {xr - 16, yt}, {xr, ym}, {xr - 16, yb}, {xl, yb}, {xl + 16, ym}},
                          "0.92");
                // The name stands inside when the chevron's body (between its
                // notch and its point) holds it, else beside the point.
                inside = room >= NAME_CHAR_WIDTH * static_cast<double>(
                                         kit::utf8_cut(label, common::INSIDE_LABEL_BYTES).size());
                // Beside the shape's right end: a stage narrower than its
                // notch, or turned about, ends at its notch's corner, past
                // the point.
                if (!inside && spec.show_text)
                    label_beside(svg, std::max(xr, xl + 16) + 6, ym, label, layout.fit_names);
                break;
            }
            case FunnelVariant::Pyramid: {
                wt = width(i == 0 ? 1.0 : shaped_ratio(layout, i - 1));
                const std::int32_t wb = width(shaped_ratio(layout, i));
                trapezoid(svg, row, cx, wt, wb, "0.92", !(wb > 2));
                room = (static_cast<double>(wt) + wb) / 2;
                inside = wt > 60;
                break;
            }
            case FunnelVariant::Inverted: {
                const std::size_t above = k == 0 ? i : i + 1;
                wt = width(ratio(above));
                trapezoid(svg, row, cx, wt, width(ratio(i)), "0.9", false);
                room = (static_cast<double>(wt) + width(ratio(i))) / 2;
                break;
            }
            default: {  // basic and conversion
                wt = width(i == 0 ? 1.0 : ratio(i - 1));
                trapezoid(svg, row, cx, wt, width(ratio(i)), "0.9", false);
                room = (static_cast<double>(wt) + width(ratio(i))) / 2;
                break;
            }
        }
        if (!spec.show_text) continue;
        // The stepped, chevron and pyramid stages are drawn at 0.92 over the
        // white card, the others at 0.9.
        const double opacity =
            variant == FunnelVariant::Stepped || variant == FunnelVariant::Chevron || variant == FunnelVariant::Pyramid
                ? 0.92
                : 0.9;
        if (inside)
            common::label_inside(svg, cx, ym, label, kit::blend_colour(color, opacity, 0xffffff),
                                 common::name_room(layout, room),
                                 layout.fit_names);
        common::label_left_pct(svg, layout.margin_left - 8, ym, layout.values[i], layout.max_value);
        common::label_right_val(svg, static_cast<std::int64_t>(spec.width) - layout.margin_right + 8, ym,
                                layout.values[i]);
        if (variant == FunnelVariant::Conversion && i + 1 < n && layout.values[i] > 0.0) {
            drop_label(drops, cx, yb, layout.values[i], layout.values[i + 1], !layout.fit_names);
        }
    }
    // Over every stage: the next one would hide a drop's lower half.
    svg += drops;
    return slope::common::finalize(std::move(svg), frame, common::fitted_rows(layout));
}

}  // namespace

std::string render_funnel_html(const FunnelSpec& spec) {
    if (spec.variant == FunnelVariant::Basic && spec.series.size() >= 2) {
        return spec.category_series.empty() ? grouped::render(spec) : compare::render(spec);
    }
    switch (spec.variant) {
        case FunnelVariant::Rounded: return rounded::render(spec);
        case FunnelVariant::Compare: return compare::render(spec);
        case FunnelVariant::Grouped: return grouped::render(spec);
        default: return inline_variant(spec);
    }
}

}  // namespace tarn::funnel
