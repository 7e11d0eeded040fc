#include "services/plot/statistical/dumbbell/ranked.h"

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::ranked {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

constexpr std::size_t LABEL_BYTES = 16;

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    const std::int64_t left = frame.left;
    if (spec.show_text) {
        page += "<text class=\"tw-val\" x=\"";
        kit::put_int(page, left - 110);
        page += "\" y=\"";
        kit::put_int(page, r.y + 4);
        // The rank in the accent, a shade of it that reads on the card.
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"700\" fill=\"";
        kit::put_hex_color(page, kit::ink_in_hue(0xffffff, 0x6366f1));
        page += "\">#";
        kit::put_uint(page, p.count - r.i);
        page += "</text>";
    }
    // Its own label: no class, and cut at 16 bytes instead of the frame's 18.
    page += "<text x=\"";
    kit::put_int(page, left - 6);
    page += "\" y=\"";
    kit::put_int(page, r.y + 3);
    page += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\">";
    kit::escape_xml(page, kit::utf8_cut(p.labels[r.i], LABEL_BYTES));
    page += "</text>";
    common::connector_open(page, r);
    page += " stroke=\"#475569\" stroke-width=\"3.2\" stroke-linecap=\"round\"/>";
    common::dots(page, spec, p, r, 6, 6);
}

}  // namespace

std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row); }

}  // namespace tarn::dumbbell::ranked
