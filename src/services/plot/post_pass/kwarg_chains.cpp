#include "services/plot/post_pass/kwarg_chains.h"

namespace tarn::html {

// The option steps arrive with the chart-method page edits they call; until
// then the page passes through unchanged.
std::string apply_kwarg_chains(std::string page, const chart_input::ChartOpts&) { return page; }

}  // namespace tarn::html
