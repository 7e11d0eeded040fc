/*
 * Draws each task as a pale track with a solid fill over its finished share, and writes the
 * percentage beside or inside the bar. The shared row loop supplies the geometry and the
 * right-hand limit for text, and asks share_reach for the text's room before it lays out the plot.
 */
#include "services/plot/statistical/gantt/progress.h"

#include <cmath>
#include <string>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/gantt/common.h"

namespace tarn::gantt::progress {
namespace {

constexpr std::uint32_t SHARE_INK = 0x64748b;
constexpr double SHARE_PX = 9, TRACK_OPACITY = 0.28;

void track_and_fill(std::string& page, const common::Prepared& p, const common::BarGeometry& bar) {
    common::bar_rect_open(page, p, bar);
    page += " fill-opacity=\"0.28\" stroke=\"";
    // The markup above spells the opacity out as text; this stops the build if the constant used
    // for blending is changed alone.
    static_assert(TRACK_OPACITY == 0.28);
    kit::put_hex_color(page, bar.colour);
    page += "\" stroke-width=\"1\"/>";
    const double done = p.progress_values[bar.i];
    // A bar 80 wide at 0.25 gets a fill of 20. A share that rounds to no pixels writes no second
    // rectangle.
    const std::int32_t fw = kit::sat_i32(std::round(static_cast<double>(bar.width) * done));
    if (fw > 0) {
        page += "<rect x=\"";
        kit::put_int(page, bar.x);
        page += "\" y=\"";
        kit::put_f2(page, bar.top);
        page += "\" width=\"";
        kit::put_int(page, fw);
        page += "\" height=\"";
        page += bar.bh_text;
        page += "\" rx=\"3\" fill=\"";
        kit::put_hex_color(page, bar.colour);
        page += "\"/>";
    }
    // Bars of 10 pixels or less carry no percentage; share_reach uses the same limit.
    if (!(bar.bh > 10.0)) return;
    std::string share;
    kit::put_int(share, kit::sat_i32(std::round(done * 100.0)));
    share += '%';
    const std::int64_t end = std::int64_t{bar.x} + bar.width;
    const double text_w = tarn::common::name_width_bound(share, SHARE_PX);
    page += "<text x=\"";
    // In a picture 1000 wide without a key column, room_right is 998, so a bar ending at 900 with
    // a text 20 wide needs 926 and the share goes outside.
    if (static_cast<double>(end) + 6 + text_w <= bar.room_right) {
        kit::put_int(page, end + 6);
        page += "\" y=\"";
        kit::put_int(page, std::int64_t{bar.yc} + 3);
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#64748b\">";
    } else {
        // No room past the bar's end: the share stands inside it, inked for
        // the part of the bar it stands on (the filled part or the track).
        const double text_x0 = static_cast<double>(end) - 4 - text_w;
        // The middle of the text decides. For a bar from 100 to 300 and a text 20 wide the middle
        // is 286, so the fill must be at least 186 wide to count as the background.
        const bool on_fill = static_cast<double>(bar.x) + fw >= (text_x0 + static_cast<double>(end) - 4) / 2;
        const std::uint32_t under =
            on_fill ? bar.colour : kit::blend_colour(bar.colour, TRACK_OPACITY, 0xffffff);
        kit::put_int(page, end - 4);
        page += "\" y=\"";
        kit::put_int(page, std::int64_t{bar.yc} + 3);
        page += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"";
        kit::put_hex_color(page, kit::ink_on_fill(under, SHARE_INK));
        page += "\">";
    }
    page += share;
    page += "</text>";
}

// A share past the bar's end reaches its width and 6 px beyond it.
common::Reach share_reach(const common::Prepared&, std::size_t, double bar_height) {
    // Progress is clamped to 0..1, so "100%" is the longest share, and its width is reserved
    // whatever the row's own value.
    return {0, bar_height > 10.0 ? 6 + tarn::common::name_width_bound("100%", SHARE_PX) : 0.0};
}

}  // namespace

std::string render(const GanttSpec& spec) { return common::render_rows(spec, &track_and_fill, &share_reach); }

}  // namespace tarn::gantt::progress
