// Frozen: src/services/plot/statistical/histogram/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cstdio>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/histogram/basic.h"
#include "services/plot/statistical/histogram/build.h"
#include "services/plot/statistical/histogram/cumulative.h"
#include "services/plot/statistical/histogram/deluxe.h"
#include "services/plot/statistical/histogram/horizontal.h"
#include "services/plot/statistical/histogram/normalized.h"
#include "services/plot/statistical/histogram/overlay.h"
#include "services/plot/statistical/histogram/stacked.h"
#include "services/plot/statistical/histogram/step.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::histogram {
using namespace ::tarn::histogram;
namespace {

constexpr std::uint32_t FIRST_COLOR = 0x636efa;
constexpr std::uint32_t SECOND_COLOR = 0xf43f5e;

}  // namespace

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const HistogramSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_histogram_html(page, spec);
        if (spec.variant == HistogramVariant::Basic || spec.variant == HistogramVariant::Horizontal) {
            return html::apply_h(std::move(page), opts);
        }
        return html::apply(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: histogram could not be rendered, using defaults\n", stderr);
        try {
            return html::apply_h(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::histogram
