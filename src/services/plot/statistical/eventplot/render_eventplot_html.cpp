/*
 * Picks the drawing function for the spec's variant from a constant table and returns its text
 * unchanged.
 */
#include "services/plot/statistical/eventplot/render_eventplot_html.h"

#include <array>

#include "services/plot/statistical/eventplot/basic.h"
#include "services/plot/statistical/eventplot/connected.h"
#include "services/plot/statistical/eventplot/density.h"

namespace tarn::eventplot {
namespace {

using Renderer = std::string (*)(const EventplotSpec&);

// Row v draws variant v.
constexpr std::array<Renderer, EventplotVariant::COUNT> VARIANT_ROUTES{{
    &basic::render,
    &density::render,
    &connected::render,
}};

}  // namespace

std::string render_eventplot_html(const EventplotSpec& spec) {
    // Indexing a std::array is unchecked, so the code is compared with COUNT first; one outside
    // the table draws the connected variant.
    return VARIANT_ROUTES[spec.variant < EventplotVariant::COUNT ? spec.variant : EventplotVariant::Connected](spec);
}

}  // namespace tarn::eventplot
