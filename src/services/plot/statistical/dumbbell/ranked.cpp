#include "services/plot/statistical/dumbbell/ranked.h"

#include <algorithm>
#include <string>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/dumbbell/common.h"

namespace tarn::dumbbell::ranked {
namespace {

using common::RowGeometry;
using tarn::common::Frame;

constexpr std::size_t LABEL_BYTES = 16;
constexpr double RANK_PX = 12, NAME_PX = 10;
// The ranks start this far left of the plot, the names end 6 left of it.
constexpr std::int64_t RANK_LEFT = 110;

void row(Frame& frame, const DumbbellSpec& spec, const common::Prepared& p, const RowGeometry& r) {
    std::string& page = frame.page;
    const std::int64_t left = frame.left;
    // Rows too close for their ranks or names: the page thins both columns.
    if (r.i == 0) {
        const double band = static_cast<double>(frame.plot_height) / static_cast<double>(p.count);
        frame.fitted_names.clear();
        if (tarn::common::names_crowd_down(p.count, band, spec.show_text ? RANK_PX : NAME_PX))
            frame.fitted_names = spec.show_text ? ".tw-yt;.tw-val" : ".tw-yt";
    }
    const std::string_view name = kit::utf8_cut(p.labels[r.i], LABEL_BYTES);
    // A name that would reach into its rank is shortened to the room
    // between them.
    double room = -1;
    if (spec.show_text) {
        std::string rank = "#";
        kit::put_uint(rank, p.count - r.i);
        const double between = static_cast<double>(RANK_LEFT - 6) -
                               tarn::common::name_width_bound(rank, RANK_PX) - 3;
        if (tarn::common::name_overruns(name, between, NAME_PX)) room = std::max(between, 0.0);
    }
    if (spec.show_text) {
        page += "<text class=\"tw-val\" x=\"";
        kit::put_int(page, left - RANK_LEFT);
        page += "\" y=\"";
        kit::put_int(page, r.y + 4);
        // The rank in the accent, a shade of it that reads on the card.
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"700\" fill=\"";
        kit::put_hex_color(page, kit::ink_in_hue(0xffffff, 0x6366f1));
        page += "\">#";
        kit::put_uint(page, p.count - r.i);
        page += "</text>";
    }
    // Its own label: cut at 16 bytes instead of the frame's 18, and classed
    // only where the page fits it.
    page += "<text x=\"";
    kit::put_int(page, left - 6);
    page += "\" y=\"";
    kit::put_int(page, r.y + 3);
    page += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\"";
    if (room >= 0) {
        page += " data-tw-room=\"";
        kit::put_f2(page, room);
        page += '"';
        if (frame.fitted_names.empty()) frame.fitted_names = spec.show_text ? ".tw-yt;.tw-val" : ".tw-yt";
    }
    page += frame.fitted_names.empty() ? ">" : " class=\"tw-yt\">";
    kit::escape_xml(page, name);
    page += "</text>";
    common::connector_open(page, r);
    page += " stroke=\"#475569\" stroke-width=\"3.2\" stroke-linecap=\"round\"/>";
    common::dots(page, spec, p, r, 6, 6);
}

}  // namespace

std::string render(const DumbbellSpec& spec) { return common::render_rows(spec, &row); }

}  // namespace tarn::dumbbell::ranked
