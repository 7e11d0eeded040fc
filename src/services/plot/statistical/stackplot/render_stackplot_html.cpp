/*
 * Picks the stacking by variant and writes the page from front to back: frame, label row, bands,
 * legend, finishing. Radial leaves before any of this, since it prepares its own stacks and page.
 * The other variants share one Prepared, and the single step dx, taken from the opened frame, is
 * handed to both the label row and the bands so that they agree on where a point lies.
 */
#include "services/plot/statistical/stackplot/render_stackplot_html.h"

#include <optional>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/stackplot/common.h"
#include "services/plot/statistical/stackplot/normalized.h"
#include "services/plot/statistical/stackplot/radial.h"
#include "services/plot/statistical/stackplot/ribbon.h"

namespace tarn::stackplot {
namespace {

// How the bands of the plainly drawn variants look.
struct BandLook {
    const char* fill_opacity;
    bool stroked;
};

std::optional<Prepared> stacks_of(const StackplotSpec& spec) {
    switch (spec.variant) {
    case StackplotVariant::Streamgraph: return common::prepare(spec, true);
    case StackplotVariant::Normalized: return normalized::prepare(spec);
    // Basic and ribbon come here: both stack from zero and differ only in how their bands are
    // drawn.
    default: return common::prepare(spec, false);
    }
}

BandLook look_of(StackplotVariant::Code variant) {
    switch (variant) {
    case StackplotVariant::Streamgraph: return {"0.88", false};
    case StackplotVariant::Normalized: return {"0.85", true};
    default: return {"0.82", true};
    }
}

// One path per series, later series painted over earlier ones.
void bands(tarn::common::Frame& frame, const StackplotSpec& spec, const Prepared& prepared, double dx) {
    const BandLook look = look_of(spec.variant);
    std::string& page = frame.page;
    for (std::size_t k = 0; k < prepared.n_series; ++k) {
        std::string color;
        kit::put_hex_color(color, tarn::common::palette_color(spec.palette, k));
        // The series number links the path to its hover slot, so it has to stay equal to k.
        page += "<path data-idx=\"";
        kit::put_uint(page, k);
        page += "\" d=\"";
        common::area_path(page, prepared, k, frame.left, frame.top, frame.plot_height, dx);
        page += "\" fill=\"";
        page += color;
        page += "\" fill-opacity=\"";
        page += look.fill_opacity;
        if (look.stroked) {
            page += "\" stroke=\"";
            page += color;
            // Left without its closing quote: the shared ending below closes this value, or
            // fill-opacity when the band has no stroke.
            page += "\" stroke-width=\"1";
        }
        page += "\"/>";
    }
}

}  // namespace

std::string render_stackplot_html(const StackplotSpec& spec) {
    if (spec.variant == StackplotVariant::Radial) return radial::render(spec);
    const std::optional<Prepared> prepared = stacks_of(spec);
    if (!prepared) return {};
    tarn::common::Frame frame = common::open_frame(spec, *prepared);
    const double dx = common::point_step(frame, *prepared);
    common::x_labels_row(frame, spec.labels, dx);
    if (spec.variant == StackplotVariant::Ribbon) {
        ribbon::draw(frame, spec, *prepared, dx);
    } else {
        bands(frame, spec, *prepared, dx);
    }
    common::legend(frame.page, spec, frame.top);
    // The frame is moved away here, so everything that belongs on the page must be written before
    // this call.
    return tarn::common::finalize(std::move(frame), spec.hover);
}

}  // namespace tarn::stackplot
