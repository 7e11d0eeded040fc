/*
 * Builds a whole HTML page with one bar chart as inline SVG. The bars are written with zero
 * length, and their pixel lengths travel as one packed string that the page's script decodes and
 * sets on them. The margins and plot size are worked out first, then the scale, then the markup
 * from back to front: background, grid, axis, title, labels, bars. The script must follow the SVG
 * because it looks the bars up at once. The chart id links the SVG, the script and the function
 * the script registers on the window.
 */
#include "services/plot/default/bar/render_bar_native.h"

#include <algorithm>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/canvas_points/page_frame.h"
#include "services/plot/html/page_shell.h"

namespace tarn::bar {

namespace {

constexpr std::int64_t TOP = 36;
constexpr std::size_t SHOWN_LABELS = 6;  // vertical bars: first, last and four between
constexpr std::size_t HORIZONTAL_LABEL_BYTES = 18;

// `name` is the full text up to and including the opening quote, such as ` x1="`. It may also hold
// the start of a tag or the closing quote of an earlier attribute.
void attr_int(std::string& page, std::string_view name, std::int64_t v) {
    page += name;
    kit::put_int(page, v);
    page += '"';
}

}  // namespace

NativePage render_bar_family_native(std::string_view title, std::span<const std::string_view> labels,
                                    std::span<const double> values, const records::NativeChartOpts& opts) {
    const bool horizontal = opts.variant == "horizontal";
    // Labels and values are paired by position, so bars are drawn only as far as both lists reach.
    const std::size_t n = std::min(labels.size(), values.size());
    const std::int64_t ml = horizontal ? 132 : 56;
    const std::int64_t pw = canvas_points::plot_side(opts.width, ml + 20);
    const std::int64_t ph = canvas_points::plot_side(opts.height, 84);
    const std::int64_t bottom = TOP + ph;
    const std::int64_t value_axis = horizontal ? pw : ph;
    // The share of the plot each bar gets. Taking at least 1 for n avoids a division by zero when
    // there are no bars.
    const double slot = static_cast<double>(horizontal ? ph : pw) / static_cast<double>(std::max<std::size_t>(n, 1));
    // Leaves a gap of one pixel between bars but never goes below one pixel: a slot of 4 gives 3,
    // and a slot of 1.5 gives 1.
    const double thickness = std::max(slot - 1.0, 1.0);

    // Bars grow from the edge that stands for `start`: zero, or the smallest
    // value when that is negative.
    const simd_ops::MinMax mm = simd_ops::find_minmax(values);
    // For the values 3 and 8, start is 0 and max - start is 8; for -2 and 8 they are -2 and 10.
    // When each value is 0 the difference is 0, the case the small lower bound on the next line is
    // there for.
    const double start = mm.min < 0 ? mm.min : 0.0;
    const double range = canvas_points::range_at_least(mm.max - start, 1e-12);
    // Packs all values, including those past n. The page's loops run over the bars that exist, so
    // extra lengths are ignored.
    const std::string lengths = canvas_points::pack_scalar_i16(values, kit::clamp_i32(value_axis), start, range);

    NativePage out;
    out.id = hover::next_chart_id();
    std::string& page = out.page;
    // Only a first guess at the size, to save regrowing the string; the page may become longer.
    page.reserve(n * 24 + 8192 + lengths.size());
    hover::html_prefix(page, title, out.id);

    page += "<svg id=\"twbarsvg";
    kit::put_uint(page, out.id);
    // The leading quote closes the id attribute, whose number has just been written.
    attr_int(page, "\" width=\"", opts.width);
    attr_int(page, " height=\"", opts.height);
    kit::put_layout(page, kit::bars_layout(horizontal, 1));
    // The background rectangle: the page's background colour and its text
    // colours find the picture by it.
    page += " style=\"display:block\"><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";

    if (opts.gridlines) {
        page += "<g stroke=\"#e2e8f0\">";
        for (std::int64_t k = 0; k <= 4; ++k) {
            if (horizontal) {
                // Multiplying before dividing keeps the last line on the plot's edge. With pw 402
                // the offsets are 0, 100, 201, 301 and 402.
                const std::int64_t x = ml + k * pw / 4;
                attr_int(page, "<line x1=\"", x);
                attr_int(page, " x2=\"", x);
                attr_int(page, " y1=\"", TOP);
                attr_int(page, " y2=\"", bottom);
            } else {
                const std::int64_t y = TOP + k * ph / 4;
                attr_int(page, "<line x1=\"", ml);
                attr_int(page, " x2=\"", ml + pw);
                attr_int(page, " y1=\"", y);
                attr_int(page, " y2=\"", y);
            }
            page += "/>";
        }
        page += "</g>";
    }
    if (horizontal) {
        attr_int(page, "<line x1=\"", ml);
        attr_int(page, " x2=\"", ml);
        attr_int(page, " y1=\"", TOP);
        attr_int(page, " y2=\"", bottom);
    } else {
        attr_int(page, "<line x1=\"", ml);
        attr_int(page, " x2=\"", ml + pw);
        attr_int(page, " y1=\"", bottom);
        attr_int(page, " y2=\"", bottom);
    }
    page += " stroke=\"#64748b\"/>";

    if (!title.empty()) {
        attr_int(page, "<text x=\"", std::int64_t{opts.width} / 2);
        page +=
            " y=\"22\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" "
            "font-weight=\"700\" font-size=\"15\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, title);
        page += "</text>";
    }

    if (horizontal) {
        // Every bar keeps its label here; long labels are cut at a character start.
        page +=
            "<g class=\"tw-yt\" fill=\"#374151\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
            "text-anchor=\"end\">";
        for (std::size_t i = 0; i < n; ++i) {
            attr_int(page, "<text x=\"", ml - 8);
            page += " y=\"";
            // y sets the baseline of the text, so 3 is added to bring the letters down to the
            // middle of the bar.
            kit::put_f2(page, static_cast<double>(TOP) + (static_cast<double>(i) + 0.5) * slot + 3.0);
            page += "\">";
            const std::string_view label = labels[i];
            kit::escape_xml(
                page, label.size() > HORIZONTAL_LABEL_BYTES ? kit::utf8_cut(label, HORIZONTAL_LABEL_BYTES) : label);
            page += "</text>";
        }
        page += "</g>";
    } else if (n > 0) {
        // The first and the last label, and the others spread evenly between.
        page +=
            "<g class=\"tw-xt\" fill=\"#6b7280\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
            "text-anchor=\"middle\">";
        const std::size_t m = std::min(n, SHOWN_LABELS);
        for (std::size_t k = 0; k < m; ++k) {
            // Integer division spreads the picks. With n 10 and m 6 they are 0, 1, 3, 5, 7 and 9,
            // so both ends are always shown. A single label is handled apart, since m - 1 would be
            // 0.
            const std::size_t j = m == 1 ? 0 : k * (n - 1) / (m - 1);
            page += "<text x=\"";
            kit::put_f2(page, static_cast<double>(ml) + (static_cast<double>(j) + 0.5) * slot);
            attr_int(page, "\" y=\"", bottom + 14);
            page += '>';
            kit::escape_xml(page, labels[j]);
            page += "</text>";
        }
        page += "</g>";
    }

    // The pieces every rect repeats are formatted once.
    const std::string colour = kit::hex_color(opts.color_hex != 0 ? opts.color_hex : 0x636efa);
    const std::string thick = kit::fmt_f2(thickness);
    page += "<g>";
    if (horizontal) {
        std::string head = "<rect class=\"bar\" x=\"" + std::to_string(ml) + "\" y=\"";
        const std::string tail = "\" width=\"0\" height=\"" + thick + "\" fill=\"" + colour + "\"/>";
        // Centres the bar in its slot. With a slot of 0.5 and the minimum thickness of 1 it is
        // -0.25, so crowded bars overlap evenly on both sides.
        const double inset = (slot - thickness) / 2.0;
        for (std::size_t i = 0; i < n; ++i) {
            page += head;
            kit::put_f2(page, static_cast<double>(TOP) + static_cast<double>(i) * slot + inset);
            page += tail;
        }
    } else {
        // Vertical bars start on the axis line with no height; the script has to set y along with
        // the height, as an SVG rect grows downwards.
        const std::string tail =
            "\" y=\"" + std::to_string(bottom) + "\" width=\"" + thick + "\" height=\"0\" fill=\"" + colour + "\"/>";
        for (std::size_t i = 0; i < n; ++i) {
            page += "<rect class=\"bar\" x=\"";
            kit::put_f2(page, static_cast<double>(ml) + static_cast<double>(i) * slot);
            page += tail;
        }
    }
    page += "</g></svg>";

    page += "<script>(function(){var svg=document.getElementById('twbarsvg";
    kit::put_uint(page, out.id);
    // querySelectorAll returns the bars in document order, so BARS[i] belongs to the value at
    // position i.
    page += "');var BARS=svg.querySelectorAll('rect.bar');";
    page += canvas_points::B64_DECODER;
    page += "var H=b64('";
    page += lengths;
    page += "');";
    if (horizontal) {
        page += "for(var i=0;i<BARS.length;i++){BARS[i].setAttribute('width',H[i]);}";
    } else {
        page += "for(var i=0;i<BARS.length;i++){BARS[i].setAttribute('height',H[i]);BARS[i].setAttribute('y',";
        kit::put_int(page, bottom);
        page += "-H[i]);}";
    }
    // A resized vertical bar keeps resting on the axis line.
    page += "window['tw_apply_";
    // The function registered under this name takes bar positions and new lengths, already in
    // pixels on this chart's scale. Positions without a bar are skipped.
    kit::put_uint(page, out.id);
    page += "']=function(idx,vals){var bars=BARS,axisPx=";
    // Only the vertical form reads axisPx, where it is the y of the axis line.
    kit::put_int(page, horizontal ? value_axis : bottom);
    page += ";for(var i=0;i<idx.length;i++){var el=bars[idx[i]];if(!el)continue;var h=vals[i];";
    page += horizontal ? "el.setAttribute('width',h);}" : "el.setAttribute('height',h);el.setAttribute('y',axisPx-h);}";
    page += "};})();</script>";
    hover::html_suffix(page, out.id, "[]");
    return out;
}

}  // namespace tarn::bar
