// Frozen: src/services/plot/statistical/line/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cmath>
#include <cstdio>

#include "kit/numfmt.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/decimate/lttb.h"
#include "services/plot/statistical/line/build.h"
#include "services/plot/statistical/line/render_line_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::line {
using namespace ::tarn::line;
namespace {

template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

// Keeps the entries at `kept` of a list that holds at least `full` entries;
// a shorter list stays as it is.
template <class T>
std::vector<T> keep_positions(std::vector<T> list, const std::vector<std::size_t>& kept, std::size_t full) {
    if (list.size() < full) return list;
    std::vector<T> out;
    out.reserve(kept.size());
    for (std::size_t i : kept) out.push_back(std::move(list[i]));
    return out;
}

}  // namespace

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const LineSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::apply(render_line_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: line chart could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::line
