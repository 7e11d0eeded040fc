/*
 * Draws vertical stems from the zero line and a diamond at the end of each. column_picture does
 * the layout: it returns the canvas holding the page text, the column scale, the label spacing and
 * the group ranks used for colour. The loop then appends each item's stem, diamond, optional value
 * and category name to that one page string, which finalize turns into the result.
 */
#include "services/plot/statistical/lollipop/custom.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::custom {

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const std::size_t count = p.count;
    common::ColumnPicture picture = common::column_picture(spec, p);
    std::string& page = picture.canvas.page;
    const common::Columns& k = picture.columns;
    const std::int32_t y0 = k.y(0);
    const std::int32_t label_y = picture.label_y;
    const std::size_t step = picture.label_step;
    const common::GroupRanks& ranks = picture.ranks;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t xc = k.x(i);
        const std::int32_t yv = k.y(p.values[i]);
        // The diamond is centred on the same whole pixels as the stem's end, so the two always
        // meet.
        const double x = xc, y = yv;
        page += "<line";
        // Must come while the line tag is still open, since it writes attributes.
        common::data_attrs(page, p, i);
        page += " x1=\"";
        kit::put_int(page, xc);
        page += "\" y1=\"";
        kit::put_int(page, y0);
        page += "\" x2=\"";
        kit::put_int(page, xc);
        page += "\" y2=\"";
        kit::put_int(page, yv);
        page += "\" stroke=\"#94a3b8\" stroke-width=\"1.4\" stroke-dasharray=\"1,3\" stroke-linecap=\"round\"/>"
                "<path d=\"M";
        // Four corners, clockwise from the top, each 7 from the centre: for a centre of 100,50
        // they are 100,43, 107,50, 100,57 and 93,50.
        kit::put_f2(page, x);
        page += ',';
        kit::put_f2(page, y - 7);
        page += 'L';
        kit::put_f2(page, x + 7);
        page += ',';
        kit::put_f2(page, y);
        page += 'L';
        kit::put_f2(page, x);
        page += ',';
        kit::put_f2(page, y + 7);
        page += 'L';
        kit::put_f2(page, x - 7);
        page += ',';
        kit::put_f2(page, y);
        page += "Z\" fill=\"";
        kit::put_hex_color(page, common::color_for(spec, ranks, i));
        page += "\" stroke=\"#ffffff\" stroke-width=\"1.6\"/>";
        if (spec.show_values) {
            page += "<text x=\"";
            kit::put_int(page, xc);
            page += "\" y=\"";
            // The text's baseline is 13 above the centre, which leaves 6 between it and the
            // diamond's top corner.
            kit::put_int(page, common::px(std::int64_t{yv} - 13));
            page += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
                    "font-weight=\"600\" fill=\"#374151\">";
            kit::put_f2_keeping_small(page, p.values[i]);
            page += "</text>";
        }
        // With a step of 3, items 0, 3 and 6 are named.
        if (i % step == 0) common::category_label(page, count, xc, label_y, p.labels[i]);
    }
    return common::finalize(page, spec);
}

}  // namespace tarn::lollipop::custom
