/*
 * Appends the title as one text element, escaped so that an ampersand or angle bracket in it
 * cannot break the surrounding svg.
 */
#include "services/plot/statistical/common/bold_title.h"

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::common {

void put_bold_title(std::string& out, std::string_view title, double x) {
    if (title.empty()) return;
    out += "<text x=\"";
    kit::put_f2(out, x);
    out += "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"13\" font-weight=\"700\" "
           "fill=\"#1a202c\" class=\"tw-ttl\">";
    kit::escape_xml(out, title);
    out += "</text>";
}

}  // namespace tarn::common
