// Small multiples: the rows of a request split into groups by a per-row facet
// value (`facet_by`), one chart of the named family per group, laid out in a
// CSS grid of embedded pages. Registered as `build_facet`.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::facet::basic {

// The facet page; the family builder's own page when `facet_by` is missing,
// not an array or empty; the empty text for an unreadable or non-object
// request and for a family word the dispatch table does not know. Never fails.
html::Page build(chart_input::Request& request);

}  // namespace tarn::facet::basic
