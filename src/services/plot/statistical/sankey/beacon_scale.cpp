/*
 * Appends the SVG marks of the beacon's time scale, and the coordinate pairs its other marks
 * share, to the string the caller passes in.
 */
#include "services/plot/statistical/sankey/beacon_scale.h"

#include "kit/numfmt.h"

namespace tarn::sankey::beacon {

void put_xy(std::string& page, std::string_view x_name, double x, std::string_view y_name, double y) {
    page += x_name;
    kit::put_f2(page, x);
    page += y_name;
    kit::put_f2(page, y);
    // Only the attribute is closed, not the tag, so the caller goes on with more attributes or the
    // bracket.
    page += '"';
}

void tick(std::string& out, double x, double y, double hours) {
    out += "<circle cx=\"";
    kit::put_f2(out, x);
    out += "\" cy=\"";
    kit::put_f2(out, y);
    out += "\" r=\"9\" fill=\"#ffffff\" stroke=\"#6b7280\" stroke-width=\"1\"/><text x=\"";
    kit::put_f2(out, x);
    out += "\" y=\"";
    // SVG text stands on its baseline, so it is lowered a little to centre the digits in the disc.
    kit::put_f2(out, y + 2.8);
    out +=
        "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"7.5\" font-weight=\"700\" "
        "fill=\"#6b7280\">";
    kit::put_i(out, hours);
    out += "</text>";
}

void time_badge(std::string& out, double x, double y, double d) {
    out += "<circle cx=\"";
    kit::put_f2(out, x);
    out += "\" cy=\"";
    kit::put_f2(out, y);
    // The shadow refers to a filter by its id, so the page must define twshadow.
    out += "\" r=\"12\" fill=\"#ffffff\" stroke=\"#e2e8f0\" stroke-width=\"1.2\" filter=\"url(#twshadow)\"/>";
    // d mirrors the offsets about y. At y = 100, d = -1 puts the tip at 94.5, the base at 103 and
    // the word at 78; d = +1 gives 105.5, 97 and 122.
    const double tip = y + 5.5 * d;
    const double base = y - 3 * d;
    out += "<path d=\"M ";
    kit::put_fixed2(out, x);
    out += ' ';
    kit::put_fixed2(out, tip);
    out += " L ";
    kit::put_fixed2(out, x - 4);
    out += ' ';
    kit::put_fixed2(out, base);
    out += " L ";
    kit::put_fixed2(out, x + 4);
    out += ' ';
    kit::put_fixed2(out, base);
    out += " Z\" fill=\"#6b7280\"/><text x=\"";
    kit::put_f2(out, x);
    out += "\" y=\"";
    kit::put_f2(out, y + 22 * d);
    out +=
        "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" font-weight=\"700\" "
        "letter-spacing=\"1\" fill=\"#6b7280\">TIME</text>";
}

}  // namespace tarn::sankey::beacon
