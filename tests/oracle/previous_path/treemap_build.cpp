// Frozen: src/services/plot/statistical/treemap/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <cstdio>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/treemap/build.h"
#include "services/plot/statistical/treemap/render_treemap_html.h"

namespace tarn::oracle::path::treemap {
using namespace ::tarn::treemap;

namespace {

template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

}  // namespace

// Follows the sequence of parse, spec, render and option pass, with all of it inside the try so
// that a failure at any stage reaches the fallback.
std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const TreemapSpec spec = fill_spec(std::move(args), std::move(title), opts);
        // This renderer writes into a string supplied by the caller, so the page starts empty here
        // and is then moved into the option pass.
        std::string page;
        render_treemap_html(page, spec);
        return html::apply(std::move(page), opts);
    } catch (...) {
        std::fputs("tarnwick: treemap could not be rendered, using defaults\n", stderr);
        // A second failure, such as running out of memory again, yields an empty string.
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::treemap
