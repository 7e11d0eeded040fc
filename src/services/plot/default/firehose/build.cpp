/*
 * Turns the request's options into a FirehoseInput, filling in defaults for unset ones, and passes
 * the rendered page with the same options to html::finished.
 */
#include "services/plot/default/firehose/build.h"

#include <algorithm>

#include "services/plot/chart_input/request.h"
#include "services/plot/default/firehose/render_firehose.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::firehose {

namespace {

// A line strip needs two vertices to draw anything.
constexpr std::uint64_t FEWEST_SLOTS = 2;
// Every slot is allocated and drawn whether filled or not; 200,000 floats take 800,000 bytes.
constexpr std::uint64_t MOST_SLOTS = 200'000;

}  // namespace

html::Page build_firehose_chart(chart_input::Request& request) {
    const auto& [args, title, opts] = request.records();
    FirehoseInput in;
    in.title = title;
    in.capacity = std::clamp<std::uint64_t>(opts.capacity.value_or(2000), FEWEST_SLOTS, MOST_SLOTS);
    in.bottom = opts.min_val.value_or(0.0);
    in.top = opts.max_val.value_or(100.0);
    // Never an empty or inverted range.
    if (!(in.top > in.bottom + 1e-9)) in.top = in.bottom + 1e-9;
    in.width = opts.width.value_or(900);
    in.height = opts.height.value_or(300);
    // An explicit 0 cannot be told from an unset colour.
    in.colour = opts.color_hex.value_or(0);
    in.grid = utils::grid_visible(opts.gridlines);
    return html::finished(render_firehose_canvas_html_id(in), opts);
}

}  // namespace tarn::firehose
