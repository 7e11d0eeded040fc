/*
 * Chooses the drawing function of a request's variant from a table of function pointers indexed by
 * the variant code. The entries must stand in the order of the codes in SlopeVariant. An entry
 * left out would still compile, but it would shift the ones after it and leave a null pointer at
 * the end.
 */
#include "services/plot/statistical/slope/render_slope_html.h"

#include <array>

#include "services/plot/statistical/slope/basic.h"
#include "services/plot/statistical/slope/bumps.h"
#include "services/plot/statistical/slope/curved.h"
#include "services/plot/statistical/slope/diverging.h"
#include "services/plot/statistical/slope/highlighted.h"
#include "services/plot/statistical/slope/monochrome.h"
#include "services/plot/statistical/slope/stepped.h"
#include "services/plot/statistical/slope/thick.h"

namespace tarn::slope {
namespace {

using Renderer = std::string (*)(const SlopeSpec&);

// Row v draws variant v.
constexpr std::array<Renderer, SlopeVariant::COUNT> VARIANT_ROUTES{{
    &basic::render,
    &monochrome::render,
    &highlighted::render,
    &bumps::render,
    &curved::render,
    &thick::render,
    &diverging::render,
    &stepped::render,
}};

}  // namespace

std::string render_slope_html(const SlopeSpec& spec) {
    // A code of COUNT or more draws row 0, the basic variant, instead of reading past the table.
    return VARIANT_ROUTES[spec.variant < SlopeVariant::COUNT ? spec.variant : 0](spec);
}

}  // namespace tarn::slope
