/*
 * Builds the whole page for bars laid out as rows. The shared bar model supplies the running
 * totals, a small mapping turns values into pixel offsets, and the row loop writes each bar with
 * its connector, name and value. Grid, ticks and axes are written before the rows, so the bars
 * paint over them. The height and the row count settle one mode for the whole picture, roomy or
 * crowded, and that choice governs row positions, thickness, value labels and the final fitting of
 * names.
 */
#include "services/plot/statistical/waterfall/horizontal.h"

#include <algorithm>
#include <cstdlib>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/bar_end_label.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/waterfall/common.h"

namespace tarn::waterfall::horizontal {
namespace {

constexpr std::int64_t LABEL_COLUMN = 130;

// Written even when the grid is off, hidden by its style, so the element is still in the page. It
// starts at 46, 4 above the first row's top at 50.
void grid_line(std::string& svg, std::int64_t x, std::int64_t axis_y, bool visible) {
    svg += R"(<line x1=")";
    kit::put_int(svg, x);
    svg += R"(" y1="46" x2=")";
    kit::put_int(svg, x);
    svg += R"(" y2=")";
    kit::put_int(svg, axis_y);
    svg += visible ? R"(" stroke="#e2e8f0" stroke-width="0.5" class="tw-gl"/>)"
                   : R"(" stroke="#e2e8f0" stroke-width="0.5" class="tw-gl" style="display:none"/>)";
}

}  // namespace

void render(std::string& out, const WaterfallSpec& spec) {
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) {
        out.clear();
        return;
    }
    const common::Prepared& p = *prepared;
    const std::int64_t W = spec.width, H = spec.height;
    // 166 is the 130 of the label column plus a margin of 36 on the right, so the value axis ends
    // at W - 36: for a width of 900, 734 units from 130 to 864.
    const double plot_w = static_cast<double>(W - 166);
    const double range = p.range;
    // Offset from the label column, not from the picture's edge: each use adds LABEL_COLUMN. The
    // model keeps range at 1e-12 or more, so the division has no zero case.
    auto X = [&](double v) -> std::int64_t { return kit::sat_i32(((v - p.vmin) / range) * plot_w); };
    const std::int64_t rows = std::min<std::int64_t>(static_cast<std::int64_t>(p.n), INT32_MAX);
    // Rows keep a pitch of 14 px where the picture holds them so; more rows
    // share its height (none drawn past its foot), their names then fitted
    // by the page and their values left to the bars' tooltips.
    const std::int64_t room = std::max<std::int64_t>(H - 90, 0);
    // At a height of 480 the room is 390: 27 rows need 378 and keep their pitch, 28 need 392 and
    // are crowded.
    const bool crowded = 14 * rows > room;
    const std::int64_t pitch = crowded ? std::max<std::int64_t>(room / rows, 1) : std::max<std::int64_t>(room / rows, 14);
    // Crowded bars take six tenths of their share of the room, multiplied before dividing to keep
    // precision: 28 rows in 390 give 2340 / 280 = 8. Otherwise 8 units of the pitch stay free
    // between rows, where the connector runs: 5 rows have a pitch of 78 and bars of 70.
    const std::int64_t thick = crowded ? std::max<std::int64_t>(room * 6 / (10 * rows), 1) : pitch - 8;
    const std::int64_t axis_y = H - 44;

    std::string svg;
    svg.reserve(std::min<std::uint64_t>(kit::sat_add_u64(2048, kit::sat_mul_u64(220, p.n)), common::MOST_RESERVED));
    // Its rows float along the value axis: the picture says they lie.
    slope::common::FrameInput frame = spec.frame();
    frame.layout = kit::LAYOUT_NONE_LYING;
    slope::common::open_svg(svg, frame);
    // Chosen once for the whole axis, so the six tick labels are written in the same form.
    const kit::TickForm form = tarn::common::y_tick_form(p.vmin, p.vmin + range, 5);
    for (int k = 0; k <= 5; ++k) {
        const double frac = k / 5.0;
        const std::int64_t x = LABEL_COLUMN + kit::sat_i32(frac * plot_w);
        // The tick at k = 0 gets a label but no grid line, as it stands on the plot's left edge.
        if (k >= 1) grid_line(svg, x, axis_y, spec.gridlines);
        svg += R"(<text x=")";
        kit::put_int(svg, x);
        svg += R"(" y=")";
        kit::put_int(svg, H - 30);
        // The x axis's labels are the value ticks here: `rotate_labels` turns them.
        svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill="#6b7280" class="tw-xt">)";
        kit::put_tick(svg, frac * range + p.vmin, form);
        svg += "</text>";
    }
    // The zero line. The model keeps zero between vmin and vmax, so it falls within the plot: with
    // vmin -50 and range 100 at a width of 900, it stands at 130 + 367 = 497.
    svg += R"(<line x1=")";
    kit::put_int(svg, LABEL_COLUMN + X(0));
    svg += R"(" y1="46" x2=")";
    kit::put_int(svg, LABEL_COLUMN + X(0));
    svg += R"(" y2=")";
    kit::put_int(svg, axis_y);
    svg += R"(" stroke="#6b7280" stroke-width="0.8"/>)";
    svg += R"(<line x1="130" y1=")";
    kit::put_int(svg, axis_y);
    svg += R"(" x2=")";
    kit::put_int(svg, W - 36);
    svg += R"(" y2=")";
    kit::put_int(svg, axis_y);
    svg += R"(" stroke="#6b7280" stroke-width="1"/>)";

    for (std::size_t i = 0; i < p.n; ++i) {
        const std::int64_t s = X(p.starts[i]), e = X(p.ends[i]);
        const std::int64_t d = std::llabs(e - s);
        // Crowded rows share the room to the pixel, not by whole pitches.
        const std::int64_t at = static_cast<std::int64_t>(i);
        // Multiplying before dividing spreads the remainder over the rows: with 28 rows in 390,
        // the first three tops are 50, 63 and 77.
        const std::int64_t top = kit::clamp_i32(50 + (crowded ? at * room / rows : at * pitch));
        const std::int64_t next_top = kit::clamp_i32(50 + (crowded ? (at + 1) * room / rows : (at + 1) * pitch));
        const std::int64_t baseline = kit::clamp_i32(top + thick / 2 + 4);
        const std::int64_t end_x = LABEL_COLUMN + e;
        svg += "<rect";
        common::data_attrs(svg, p, i);
        svg += R"( x=")";
        // A falling bar ends left of its start, so the smaller offset is the left edge. The width
        // below is at least 2, which keeps a step of no change visible.
        kit::put_int(svg, LABEL_COLUMN + std::min(s, e));
        svg += R"(" y=")";
        kit::put_int(svg, top);
        svg += R"(" width=")";
        kit::put_int(svg, std::max<std::int64_t>(d, 2));
        svg += R"(" height=")";
        kit::put_int(svg, thick);
        svg += R"(" fill=")";
        kit::put_hex_color(svg, common::bar_colour(p, i));
        svg += R"(" rx="2" opacity="0.92"/>)";
        // Drops from this bar's foot to the next row's top at the level where this bar ends; a
        // total gets no line leading to it.
        if (i + 1 < p.n && !p.is_total[i + 1]) {
            svg += R"(<line x1=")";
            kit::put_int(svg, end_x);
            svg += R"(" y1=")";
            kit::put_int(svg, kit::clamp_i32(top + thick));
            svg += R"(" x2=")";
            kit::put_int(svg, end_x);
            svg += R"(" y2=")";
            kit::put_int(svg, next_top);
            svg += R"(" stroke="#6b7280" stroke-width="0.8" stroke-dasharray="2,2"/>)";
        }
        svg += R"(<text x="122" y=")";
        kit::put_int(svg, baseline);
        // The class is the handle by which finalize is told to fit the names, so it is set in the
        // crowded case alone and must match the selector passed there.
        svg += crowded ? R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="10" fill="#475569" class="tw-yt">)"
                       : R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="10" fill="#475569">)";
        // Cut first and escaped after, so the cut cannot split an escape sequence.
        kit::escape_xml(svg, kit::utf8_cut(p.labels[i], 18));
        svg += "</text>";
        if (d >= 17 && spec.show_text && !crowded) {
            std::string value;
            kit::put_compact(value, p.is_total[i] ? p.ends[i] : p.values[i]);
            // Only a rising bar can have its label moved inside, when the text written 6 past its
            // end would run beyond the picture's width.
            const bool inside = e > s && tarn::common::runs_past(static_cast<double>(end_x + 6), value.size(),
                                                           static_cast<double>(W));
            svg += R"(<text class="tw-val" x=")";
            kit::put_int(svg, inside ? end_x - 6 : end_x + 6);
            svg += R"(" y=")";
            kit::put_int(svg, baseline);
            // A label inside a rising bar's end, or written from a falling
            // bar's left end across it, stands on the bar, drawn at 0.92 over
            // the card: it is inked on what that paints, by the one rule for
            // texts on a fill. A label past a rising bar stands on the card.
            const std::uint32_t colour = common::bar_colour(p, i);
            const std::uint32_t ink = inside ? tarn::common::ink_on_bar(kit::hex_color(colour)) : common::VALUE_INK;
            svg += inside ? R"(" text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill=")"
                          : R"(" font-family="Arial,sans-serif" font-size="9" fill=")";
            // The 0.92 here has to follow the opacity of the rectangle above, or the ink is picked
            // for a colour that is not on screen.
            kit::put_hex_color(svg, inside || e < s ? kit::ink_on_fill(kit::blend_colour(colour, 0.92, 0xffffff), ink) : ink);
            // Lets the pointer through to the bar beneath, which carries the data attributes.
            svg += R"(" pointer-events="none">)";
            svg += value;
            svg += "</text>";
        }
    }
    out = slope::common::finalize(std::move(svg), spec.frame(), crowded ? ".tw-yt" : "");
}

}  // namespace tarn::waterfall::horizontal
