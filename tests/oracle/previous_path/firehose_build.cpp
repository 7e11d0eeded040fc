// Frozen: src/services/plot/default/firehose/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <algorithm>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/default/firehose/build.h"
#include "services/plot/default/firehose/render_firehose.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::oracle::path::firehose {
using namespace ::tarn::firehose;

namespace {

constexpr std::uint64_t FEWEST_SLOTS = 2;
constexpr std::uint64_t MOST_SLOTS = 200'000;

}  // namespace

std::string build_firehose_chart(std::string_view request) {
    auto [args, title, opts] = chart_input::parse_all(request);
    FirehoseInput in;
    in.title = title;
    in.capacity = std::clamp<std::uint64_t>(opts.capacity.value_or(2000), FEWEST_SLOTS, MOST_SLOTS);
    in.bottom = opts.min_val.value_or(0.0);
    in.top = opts.max_val.value_or(100.0);
    // Never an empty or inverted range.
    if (!(in.top > in.bottom + 1e-9)) in.top = in.bottom + 1e-9;
    in.width = opts.width.value_or(900);
    in.height = opts.height.value_or(300);
    in.colour = opts.color_hex.value_or(0);
    in.grid = utils::grid_visible(opts.gridlines);
    return html::apply(render_firehose_canvas_html_id(in), opts);
}

}  // namespace tarn::oracle::path::firehose
