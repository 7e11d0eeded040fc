/*
 * Draws a Gantt page by handing the spec to one of three renderers, chosen from a table indexed by
 * the variant code.
 */
#include "services/plot/statistical/gantt/render_gantt_html.h"

#include <array>

#include "services/plot/statistical/gantt/basic.h"
#include "services/plot/statistical/gantt/milestone.h"
#include "services/plot/statistical/gantt/progress.h"

namespace tarn::gantt {
namespace {

using Renderer = std::string (*)(const GanttSpec&);

// Row v draws variant v.
constexpr std::array<Renderer, GanttVariant::COUNT> VARIANT_ROUTES{{
    &basic::render,
    &progress::render,
    &milestone::render,
}};

}  // namespace

std::string render_gantt_html(const GanttSpec& spec) {
    // A code at or past COUNT, say 7, takes row 0, the basic chart, so the index stays inside the
    // table.
    return VARIANT_ROUTES[spec.variant < GanttVariant::COUNT ? spec.variant : 0](spec);
}

}  // namespace tarn::gantt
