/*
 * Appends a picture's title as one centred SVG text element; the title is escaped, x and y go in
 * as they are, so pass plain number texts.
 */
#include "services/plot/statistical/sankey/heading.h"

#include "kit/text.h"

namespace tarn::sankey {

void heading(std::string& page, std::string_view title, std::string_view x, std::string_view y) {
    if (title.empty()) return;
    page += "<text x=\"";
    page += x;
    page += "\" y=\"";
    page += y;
    page +=
        "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"16\" "
        "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
    kit::escape_xml(page, title);
    page += "</text>";
}

}  // namespace tarn::sankey
