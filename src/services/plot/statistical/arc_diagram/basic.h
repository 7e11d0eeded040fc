// The one renderer of the arc diagram: nodes at even steps on a baseline,
// each edge a quadratic arc from its source to its target.
#pragma once

#include <string>

#include "services/plot/statistical/arc_diagram/spec.h"

namespace tarn::arc_diagram::basic {

// The whole page, or the empty text (no page id taken) without labels. Edge
// pairs with a self-link or an index outside the nodes are skipped; entries
// past the shorter index list are ignored; a missing weight counts 1.
std::string render_impl(const ArcDiagramSpec& spec, ArcDiagramFlags flags);

}  // namespace tarn::arc_diagram::basic
