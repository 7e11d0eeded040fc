/*
 * Draws the marks as vertical sticks on the shared column picture. Preparing comes first and ends
 * the call with empty text when there are no marks; column_picture then writes the axis, and the
 * loop appends stem, dot, optional value and category label to the same page before finalize
 * closes it.
 */
#include "services/plot/statistical/lollipop/basic.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::basic {

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const std::size_t count = p.count;
    common::ColumnPicture picture = common::column_picture(spec, p);
    std::string& page = picture.canvas.page;
    const common::Columns& k = picture.columns;
    // The height of value 0, not the plot's bottom: with negative values it lies higher up, and
    // their stems hang down from it.
    const std::int32_t base = k.y(0);
    const std::int32_t label_y = picture.label_y;
    const std::size_t stride = picture.label_step;
    const common::GroupRanks& ranks = picture.ranks;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t color = common::color_for(spec, ranks, i);
        const std::int32_t x = k.x(i);
        const std::int32_t y = k.y(p.values[i]);
        common::stem(page, p, i, x, base, x, y, color, " stroke-width=\"1.8\"/>");
        common::dot(page, p, i, x, y, 5, color);
        if (spec.show_values) {
            page += "<text x=\"";
            kit::put_int(page, x);
            page += "\" y=\"";
            kit::put_int(page, common::px(std::int64_t{y} - 9));
            page += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
                    "fill=\"#374151\">";
            kit::put_f2_keeping_small(page, p.values[i]);
            page += "</text>";
        }
        // With 30 marks the stride is 3, so marks 0, 3, 6 and so on to 27 are named.
        if (i % stride == 0) common::category_label(page, count, x, label_y, p.labels[i]);
    }
    return common::finalize(page, spec);
}

}  // namespace tarn::lollipop::basic
