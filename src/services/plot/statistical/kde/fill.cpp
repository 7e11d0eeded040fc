/*
 * Hands the request to the shared layer drawing, asking for percent shares instead of densities.
 */
#include "services/plot/statistical/kde/fill.h"

#include "services/plot/statistical/kde/layers.h"

namespace tarn::kde::fill {

std::string render(const KdeSpec& spec) { return render_layers(spec, LayerShare::Percent); }

}  // namespace tarn::kde::fill
