// Frozen: src/services/plot/statistical/scatterternary/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cstdio>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/scatterternary/build.h"
#include "services/plot/statistical/scatterternary/render_scatter_ternary_html.h"

namespace tarn::oracle::path::scatterternary {
using namespace ::tarn::scatterternary;
namespace {

template <class T>
std::vector<T> take(std::optional<std::vector<T>>& field) {
    return field ? std::move(*field) : std::vector<T>{};
}

}  // namespace

// Parses the request, turns it into a spec and passes the rendered page through the shared option
// pass. Exceptions from any of these steps end in the handler below.
std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        // Args and title are given up to the spec, while opts stays intact because the page pass
        // on the next line reads it again.
        const TernarySpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::apply(render_scatter_ternary_html(spec), opts);
    } catch (...) {
        std::fputs("tarnwick: ternary scatter could not be rendered, using defaults\n", stderr);
        // The fallback page can throw too; in that case the caller receives an empty string.
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::scatterternary
