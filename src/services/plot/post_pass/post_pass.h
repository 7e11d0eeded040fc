// The request-driven post-pass that finishes every chart page: responsive
// style, background and axis hiding, rotation, annotations, request-option
// steps, colour bindings and the chart theme.
#pragma once

#include <string>

#include "services/plot/html/page.h"

namespace tarn::chart_input {
struct ChartOpts;
}

namespace tarn::html {

// The standard post-pass.
void apply(Page& page, const chart_input::ChartOpts& opts);

// As `apply`, but the `orientation` text never rotates the page (for builders
// that draw their horizontal form themselves).
void apply_h(Page& page, const chart_input::ChartOpts& opts);

// 3D pages, the globe and word clouds: background, annotations, request-option
// steps and colour bindings only.
void apply_bg3d(Page& page, const chart_input::ChartOpts& opts);

// One of the post-passes above.
using PostPass = void (*)(Page& page, const chart_input::ChartOpts& opts);

// The page a builder hands over: its drawn `text` after `post`.
Page finished(std::string text, const chart_input::ChartOpts& opts, PostPass post = &apply, PageTraits traits = {});

// The page of a builder whose drawing failed (out of memory or any other
// failure): one line "tarnwick: {what} could not be rendered, using defaults"
// on standard error, then `post` over `text` (by default the empty page) with
// the options of an empty request, or the empty page when even that fails.
// Never throws.
Page failed(std::string_view what, PostPass post = &apply, std::string (*text)() = nullptr) noexcept;

}  // namespace tarn::html
