// The request-driven post-pass that finishes every chart page: responsive
// style, background and axis hiding, rotation, annotations, request-option
// steps, colour bindings and the chart theme.
#pragma once

#include <string>

namespace tarn::chart_input {
struct ChartOpts;
}

namespace tarn::html {

// The standard post-pass.
std::string apply(std::string page, const chart_input::ChartOpts& opts);

// As `apply`, but the `orientation` text never rotates the page (for builders
// that draw their horizontal form themselves).
std::string apply_h(std::string page, const chart_input::ChartOpts& opts);

// 3D pages, the globe and word clouds: background, annotations, request-option
// steps and colour bindings only.
std::string apply_bg3d(std::string page, const chart_input::ChartOpts& opts);

}  // namespace tarn::html
