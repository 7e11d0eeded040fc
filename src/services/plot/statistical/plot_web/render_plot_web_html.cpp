/*
 * Sends a spec to the radial renderer when its variant is Radial and to the scatter renderer for
 * any other code.
 */
#include "services/plot/statistical/plot_web/render_plot_web_html.h"

#include "services/plot/statistical/plot_web/radial.h"
#include "services/plot/statistical/plot_web/scatter.h"

namespace tarn::plot_web {

std::string render_plot_web_html(const PlotWebSpec& spec) {
    return spec.variant == PlotWebVariant::Radial ? radial::render(spec) : scatter::render(spec);
}

}  // namespace tarn::plot_web
