/*
 * Hands the request to the shared layer renderer, choosing the plain density share.
 */
#include "services/plot/statistical/kde/stack.h"

#include "services/plot/statistical/kde/layers.h"

namespace tarn::kde::stack {

std::string render(const KdeSpec& spec) { return render_layers(spec, LayerShare::Density); }

}  // namespace tarn::kde::stack
