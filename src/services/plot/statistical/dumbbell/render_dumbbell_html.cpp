/*
 * Picks the renderer for the spec's variant from a table indexed by variant number and returns its
 * text unchanged. The table's order must follow the variant numbers, because nothing else ties a
 * row to its variant.
 */
#include "services/plot/statistical/dumbbell/render_dumbbell_html.h"

#include <array>

#include "services/plot/statistical/dumbbell/arrow.h"
#include "services/plot/statistical/dumbbell/barbell.h"
#include "services/plot/statistical/dumbbell/basic.h"
#include "services/plot/statistical/dumbbell/delta.h"
#include "services/plot/statistical/dumbbell/dotted.h"
#include "services/plot/statistical/dumbbell/glow.h"
#include "services/plot/statistical/dumbbell/ranked.h"

namespace tarn::dumbbell {
namespace {

using Renderer = std::string (*)(const DumbbellSpec&);

// Row v draws variant v.
constexpr std::array<Renderer, DumbbellVariant::COUNT> VARIANT_ROUTES{{
    &basic::render,
    &arrow::render,
    &delta::render,
    &barbell::render,
    &glow::render,
    &dotted::render,
    &ranked::render,
}};

}  // namespace

std::string render_dumbbell_html(const DumbbellSpec& spec) {
    // Array indexing isn't bounds-checked, so a number outside the table is sent to row 0, the
    // basic form.
    return VARIANT_ROUTES[spec.variant < DumbbellVariant::COUNT ? spec.variant : 0](spec);
}

}  // namespace tarn::dumbbell
