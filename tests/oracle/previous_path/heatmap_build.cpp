// Frozen: src/services/plot/statistical/heatmap/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cmath>
#include <cstdio>

#include "kit/numfmt.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/heatmap/bubble.h"
#include "services/plot/statistical/heatmap/build.h"
#include "services/plot/statistical/heatmap/cluster.h"
#include "services/plot/statistical/heatmap/common.h"
#include "services/plot/statistical/heatmap/core.h"
#include "services/plot/statistical/heatmap/hex_grid.h"
#include "services/plot/statistical/heatmap/horizon.h"
#include "services/plot/statistical/heatmap/marginal.h"
#include "services/plot/statistical/heatmap/pivot.h"

namespace tarn::oracle::path::heatmap {
using namespace ::tarn::heatmap;
namespace {

template <class T>
std::vector<T> take(std::optional<std::vector<T>>& field) {
    return field ? std::move(*field) : std::vector<T>{};
}

}  // namespace

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const std::unique_ptr<HeatmapInput> in = fill_input(std::move(args), std::move(title), opts);
        std::string page = render_heatmap_html(in->spec);
        // The heatmap draws its own colour bar from this key; the post-pass
        // would add a second one.
        opts.colorbar_position.reset();
        return html::apply(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: heatmap could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::heatmap
