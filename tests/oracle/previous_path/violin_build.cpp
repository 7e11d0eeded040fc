// Frozen: src/services/plot/statistical/violin/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cstdio>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/violin/build.h"
#include "services/plot/statistical/violin/render_violin_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::violin {
using namespace ::tarn::violin;
namespace {}  // namespace

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const ViolinSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page = render_violin_html(spec);
        if (spec.variant == ViolinVariant::Horizontal) return html::apply_h(std::move(page), opts);
        return html::apply(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: violin chart could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::violin
