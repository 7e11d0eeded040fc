/*
 * Picks the function that draws the requested form and returns its page. The lookup is a plain
 * index into a constant table, so a request goes straight to one renderer with the spec unchanged.
 * Three forms share one elbow renderer and differ just in two flags; the others have renderers of
 * their own.
 */
#include "services/plot/statistical/dendrogram/render_dendrogram_html.h"

#include <array>

#include "services/plot/statistical/dendrogram/bloom.h"
#include "services/plot/statistical/dendrogram/elbow.h"
#include "services/plot/statistical/dendrogram/elegant.h"
#include "services/plot/statistical/dendrogram/genealogy.h"
#include "services/plot/statistical/dendrogram/radial.h"
#include "services/plot/statistical/dendrogram/triangular.h"

namespace tarn::dendrogram {
namespace {

using Renderer = std::string (*)(const DendrogramSpec&);

std::string render_vertical(const DendrogramSpec& s) { return common::render_impl(s, false, false); }
std::string render_horizontal(const DendrogramSpec& s) { return common::render_impl(s, true, false); }
std::string render_compact(const DendrogramSpec& s) { return common::render_impl(s, false, true); }

// Row v draws variant v.
struct VariantRoute {
    DendrogramVariant::Code variant;
    Renderer render;
};

// Rows must stand in the order of the enum's values. A row left out would still compile and leave
// a null function pointer at the end.
constexpr std::array<VariantRoute, DendrogramVariant::COUNT> VARIANT_ROUTES{{
    {DendrogramVariant::Vertical, &render_vertical},
    {DendrogramVariant::Horizontal, &render_horizontal},
    {DendrogramVariant::Radial, &radial::render},
    {DendrogramVariant::Compact, &render_compact},
    {DendrogramVariant::Elegant, &elegant::render},
    {DendrogramVariant::Triangular, &triangular::render},
    {DendrogramVariant::Genealogy, &genealogy::render},
    {DendrogramVariant::Bloom, &bloom::render},
}};

}  // namespace

std::string render_dendrogram_html(const DendrogramSpec& spec) { return VARIANT_ROUTES[spec.variant].render(spec); }

}  // namespace tarn::dendrogram
