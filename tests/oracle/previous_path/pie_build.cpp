// Frozen: src/services/plot/statistical/pie/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <algorithm>
#include <cstdio>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/pie/build.h"
#include "services/plot/statistical/pie/render_pie_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::pie {
using namespace ::tarn::pie;
namespace {

using Fill = PieSpec (*)(chart_input::ChartArgs, std::string, const chart_input::ChartOpts&);

std::string build_with(std::string_view request, Fill fill) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const PieSpec spec = fill(std::move(args), std::move(title), opts);
        return html::apply(render_pie_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: pie chart could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(render_pie_html(PieSpec{}), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace

std::string build(std::string_view request) { return build_with(request, &fill_spec); }

std::string build_pie_chart(std::string_view request) { return build_with(request, &fill_chart_spec); }

std::string build_donut_chart(std::string_view request) { return build_with(request, &fill_donut_spec); }

}  // namespace tarn::oracle::path::pie
