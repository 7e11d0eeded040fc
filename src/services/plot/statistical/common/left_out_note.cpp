/*
 * Appends one SVG text element with the counts first and the reason last, or leaves the string
 * untouched when nothing was left out.
 */
#include "services/plot/statistical/common/left_out_note.h"

#include "kit/numfmt.h"

namespace tarn::common {

void put_left_out_note(std::string& svg, double x, double y, std::size_t left, std::size_t total,
                       std::string_view one, std::string_view many, std::string_view reason) {
    if (left == 0) return;
    svg += "<text x=\"";
    kit::put_f2(svg, x);
    svg += "\" y=\"";
    kit::put_f2(svg, y);
    svg += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" fill=\"#475569\" class=\"tw-note\">";
    kit::put_uint(svg, left);
    svg += " of ";
    kit::put_uint(svg, total);
    svg += ' ';
    // The noun agrees with the total: 1 of 40 still takes `many`.
    svg += total == 1 ? one : many;
    svg += " left out: ";
    svg += reason;
    svg += "</text>";
}

}  // namespace tarn::common
