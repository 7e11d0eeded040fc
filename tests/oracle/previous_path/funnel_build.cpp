// Frozen: src/services/plot/statistical/funnel/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cstdio>

#include "kit/numfmt.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/funnel/build.h"
#include "services/plot/statistical/funnel/render_funnel_html.h"

namespace tarn::oracle::path::funnel {
using namespace ::tarn::funnel;

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const FunnelSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::apply(render_funnel_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the answer of an
        // empty request, so the caller never sees an exception.
        std::fputs("tarnwick: funnel chart could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::funnel
