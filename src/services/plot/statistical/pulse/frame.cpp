/*
 * Supplies what surrounds the marks of a pulse picture: the geometry, the opening and closing of
 * the page, a guide circle and the labels. The frame is computed first, because the opening and
 * the guide read its centre and radii. The id returned by open_page must be handed to close_page.
 * The answer of labels_crowd goes to both put_label and close_page, so it is needed before the
 * first label is written.
 */
#include "services/plot/statistical/pulse/frame.h"

#include <algorithm>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/bold_title.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::pulse::common {

PulseFrame frame_of(const PulseSpec& spec) {
    const double w = spec.width;
    const double h = spec.height;
    const double band = spec.title.empty() ? 0.0 : 22.0;
    PulseFrame f{};
    f.cx = w * 0.5;
    f.cy = (band + h) * 0.5;
    // A title takes a band of 22 off the top, which moves the centre down by 11 and shortens the
    // radius by 11. A titled 560 by 560 picture gets a centre of 280, 291 and an outer radius of
    // 217. The floor of 40 keeps a ring in very small pictures.
    f.outer = std::max((std::min(w, h) * 0.5 - 52) - band * 0.5, 40.0);
    // The cap at 35 percent keeps the span positive even at the smallest outer radius, where the
    // inner one is at most 14.
    f.inner = std::min(spec.inner_radius, 0.35 * f.outer);
    f.span = f.outer - f.inner;
    double top = 0;
    // Starts from zero, so negative values do not count, and NaN is passed over because it never
    // compares greater.
    for (double v : spec.values) top = std::max(top, v);
    // Renderers divide by top, so an empty or all-zero list must still give a positive number.
    f.top = top < 1e-9 ? 1e-9 : top;
    return f;
}

std::uint64_t open_page(std::string& page, const PulseSpec& spec, const PulseFrame& f) {
    const std::uint64_t id = hover::next_chart_id();
    hover::html_prefix(page, spec.title, id);
    // Scaled to the window where it is drawn narrower than its size (a
    // phone), so that nothing past its width is cut off.
    tarn::common::svg_open(page, spec.width, spec.height);
    tarn::common::put_bold_title(page, spec.title, f.cx);
    page += "<circle cx=\"";
    kit::put_f2(page, f.cx);
    page += "\" cy=\"";
    kit::put_f2(page, f.cy);
    page += "\" r=\"";
    kit::put_f2(page, f.inner);
    page += "\" fill=\"none\" stroke=\"#e2e8f0\" stroke-width=\"1\"/>";
    return id;
}

void put_outer_guide(std::string& page, const PulseFrame& f, std::string_view stroke) {
    page += "<circle cx=\"";
    kit::put_f2(page, f.cx);
    page += "\" cy=\"";
    kit::put_f2(page, f.cy);
    page += "\" r=\"";
    kit::put_f2(page, f.outer);
    page += "\" fill=\"none\" stroke=\"";
    page += stroke;
    page += "\" stroke-width=\"0.5\"/>";
}

void close_page(std::string& page, const PulseSpec& spec, std::uint64_t page_id, bool fitted) {
    page += "</svg>";
    // Aimed at the class that put_label writes only when fitted is true.
    if (fitted) tarn::common::put_name_fit(page, ".tw-nm");
    hover::html_suffix(page, page_id, hover::slots_to_json(spec.hover));
}

namespace {

// Must equal the font-size written in put_label, or the crowding test measures names at another
// size than they are drawn.
constexpr double LABEL_PX = 9.5;

// Names on the right start at their point and names on the left end there, so both run away from
// the circle. Within about 8.6 degrees of the vertical they are centred.
int anchor_of(double cosine) { return cosine > 0.15 ? 1 : cosine < -0.15 ? -1 : 0; }

}  // namespace

bool labels_crowd(const PulseSpec& spec, std::span<const LabelAt> at) {
    std::vector<tarn::common::NameBox> boxes;
    boxes.reserve(at.size());
    // Items without a label get no box and cannot count as crowding.
    for (std::size_t i = 0; i < at.size() && i < spec.labels.size(); ++i)
        boxes.push_back(tarn::common::name_box(spec.labels[i], at[i].x, at[i].y, anchor_of(at[i].cosine), LABEL_PX));
    return tarn::common::boxes_crowd(boxes, {2, 2, static_cast<double>(spec.width) - 2,
                                             static_cast<double>(spec.height) - 2});
}

void put_label(std::string& page, const PulseSpec& spec, std::size_t i, const LabelAt& at, bool fitted) {
    page += "<text x=\"";
    kit::put_f2(page, at.x);
    page += "\" y=\"";
    kit::put_f2(page, at.y);
    const int anchor = anchor_of(at.cosine);
    page += anchor > 0 ? "\" text-anchor=\"start\"" : anchor < 0 ? "\" text-anchor=\"end\"" : "\" text-anchor=\"middle\"";
    page += " font-family=\"Arial,sans-serif\" font-size=\"9.5\" fill=\"#374151\"";
    // Crowded names may stand over a neighbour's mark: a halo of the card
    // keeps them readable there.
    if (fitted) kit::put_text_halo(page, 0xffffff);
    page += fitted ? " class=\"tw-nm\">" : ">";
    // An item beyond the labels still gets its text element, left empty.
    if (i < spec.labels.size()) kit::escape_xml(page, spec.labels[i]);
    page += "</text>";
}

}  // namespace tarn::pulse::common
