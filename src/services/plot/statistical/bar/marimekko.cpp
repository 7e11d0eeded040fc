#include "services/plot/statistical/bar/marimekko.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/bar/series_frame.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::bar::marimekko {
namespace {

using series_frame::attr_px;
using series_frame::px;

constexpr std::uint64_t BYTES_PER_SEGMENT = 220;

// The unsigned two-decimal text of segment values and widths.
void put_unsigned_f2(std::string& page, double v) { kit::put_f2(page, std::fabs(v)); }

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t n = spec.labels.size();
    if (n == 0 || spec.series.empty()) return {};
    const std::size_t count = series_that_fit(spec.series.size(), n);

    const std::vector<double> widths = spec.widths.size() == n ? spec.widths : std::vector<double>(n, 1.0);
    // The room a column takes: a width below zero (or no number) takes none,
    // its caption still telling the width given. Counted in the sum, such
    // widths pushed the others past the plot (a column of 2147483647 px).
    const auto room = [&widths](std::size_t i) { return widths[i] > 0.0 ? widths[i] : 0.0; };
    double width_sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) width_sum += room(i);

    std::vector<double> totals(n, 0.0);
    for (std::size_t s = 0; s < count; ++s) {
        const std::vector<double>& values = spec.series[s].second;
        const std::size_t m = std::min(n, values.size());
        for (std::size_t i = 0; i < m; ++i) {
            if (series_frame::stacks(values[i])) totals[i] += values[i];
        }
    }

    common::Frame f = series_frame::open(spec, std::int64_t{spec.width} - 216, std::int64_t{spec.height} - 94,
                                         kit::sat_mul_u64(n, count), BYTES_PER_SEGMENT, 0, count);
    // Each column is named in two rows (its name, its width under it): the
    // picture says so, so that turned labels keep both rows together.
    if (const std::size_t svg = f.page.find("<svg "); svg != std::string::npos)
        f.page.insert(svg + 5, "data-tw-label-rows=\"2\" ");
    const std::int32_t pw = f.plot_width;
    const std::int32_t ph = f.plot_height;
    // Widths summing to less than 1 leave the right of the plot empty, unless
    // all the columns together would then be narrower than a pixel (widths
    // near 1e-9): they share the plot as widths summing to 1 do.
    width_sum = std::isnan(width_sum) ? 1.0 : tarn::common::floored_top(width_sum, 0.0, 1.0, pw);
    common::value_levels(f, 5, 0.0, 100.0, spec.gridlines);
    common::axes_block(f, spec.x_label, spec.y_label);

    // Names (and the widths under them) that may run into each other or out
    // of the picture are fitted by the page once laid out.
    std::vector<double> centres(n);
    {
        double at = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double fraction = room(i) / width_sum;
            centres[i] = static_cast<double>(std::int64_t{f.left} + px(at * pw) + px(pw * fraction) / 2);
            at += fraction;
        }
    }
    const bool fitted = common::centred_names_crowd(spec.labels, centres, 10, 2, spec.width - 2.0);
    if (fitted) f.fitted_names = ".tw-xt;.tw-xw";
    const std::int64_t caption_y = std::int64_t{f.top} + ph + 16;
    const std::int64_t width_caption_y = std::int64_t{f.top} + ph + 28;
    double cum = 0.0;
    std::uint64_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double fraction = room(i) / width_sum;
        const std::int64_t x0 = std::int64_t{f.left} + px(cum * pw);
        const std::int64_t cw = px(pw * fraction);
        const std::int64_t xc = x0 + cw / 2;
        const bool labelled = cw >= 30 && spec.show_values;
        // A column with no positive total divides by 1e-9 (its zeros sit at
        // the bottom); a positive one, however small, by its own total.
        const double divisor = totals[i] > 0.0 ? totals[i] : 1e-9;
        double acc = 0.0;
        for (std::size_t s = 0; s < count; ++s) {
            const double v = series_frame::value_at(spec.series[s], i);
            if (!series_frame::stacks(v)) continue;
            const double a = acc;
            acc += v;
            const std::int64_t yt = px((1.0 - acc / divisor) * ph);
            const std::int64_t yb = px((1.0 - a / divisor) * ph);
            const std::int64_t h = yb - yt;
            const std::int64_t y = std::int64_t{f.top} + yt;
            const std::string_view name = spec.series[s].first;
            f.page += "<rect";
            common::attr_index(f.page, "data-idx", k++);
            f.page += " data-v=\"";
            put_unsigned_f2(f.page, v);
            f.page += '"';
            common::attr_text(f.page, "data-lbl", name);
            common::attr_text(f.page, "data-group", name);
            attr_px(f.page, "x", x0);
            attr_px(f.page, "y", y);
            attr_px(f.page, "width", std::max<std::int64_t>(cw, 1));
            attr_px(f.page, "height", std::max<std::int64_t>(h, 1));
            const std::uint32_t colour = common::palette_color(spec.palette, s);
            common::attr_color(f.page, "fill", colour);
            f.page += " stroke=\"#fff\" stroke-width=\"1\"/>";
            if (labelled && h >= 18) {
                f.page += "<text";
                attr_px(f.page, "x", xc);
                attr_px(f.page, "y", y + std::max<std::int64_t>(h, 1) / 2 + 3);
                f.page +=
                    " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"";
                common::put_fill_ink(f.page, colour, 0xffffff, "#fff");
                f.page += "\" font-weight=\"600\">";
                kit::put_f2_keeping_small(f.page, std::fabs(v));
                f.page += "</text>";
            }
        }
        series_frame::caption(f.page, xc, caption_y, spec.labels[i], fitted);
        f.page += "<text";
        attr_px(f.page, "x", xc);
        attr_px(f.page, "y", width_caption_y);
        f.page += " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#64748b\"";
        f.page += fitted ? " class=\"tw-xw\">w=" : ">w=";
        kit::put_f2_keeping_small(f.page, std::fabs(widths[i]));
        f.page += "</text>";
        cum += fraction;
    }
    return series_frame::close(std::move(f), spec, count, true, "[]");
}

}  // namespace tarn::bar::marimekko
