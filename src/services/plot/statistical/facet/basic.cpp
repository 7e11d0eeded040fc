#include "services/plot/statistical/facet/basic.h"

#include <optional>

#include "kit/json.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/facet/facet_page.h"
#include "services/plot/statistical/facet/facet_request.h"

namespace tarn::facet::basic {
namespace {

constexpr std::string_view DEFAULT_FAMILY = "histogram";

html::Page build_facets(chart_input::Request& request) {
    if (!request.is_object()) return {};
    // Every member as a value, read from where it stands in the request (it
    // was checked when the request was read).
    json::Object object;
    object.reserve(request.members().size());
    for (const chart_input::RequestMember& m : request.members()) {
        std::optional<json::Value> value = json::parse(m.value);
        object.emplace_back(m.key, value ? std::move(*value) : json::Value());
    }
    const Members members = members_of(object);

    const auto family_it = members.find("family");
    const std::string_view family = family_it != members.end() && family_it->second->is_string()
                                        ? std::string_view(family_it->second->as_string())
                                        : DEFAULT_FAMILY;
    chart_registry::ChartBuilder family_build = chart_registry::dispatch(family);
    // A word that names this builder would hand the unchanged request back to
    // it without end: it counts as absent.
    if (family_build == &build) family_build = chart_registry::dispatch(DEFAULT_FAMILY);
    if (family_build == nullptr) return {};

    const auto facet_it = members.find("facet_by");
    if (facet_it == members.end() || !facet_it->second->is_array() || facet_it->second->as_array().empty()) {
        // Nothing to split by: the family's own page for the request as received.
        return family_build(request);
    }

    const Groups groups = group_rows(facet_it->second->as_array());
    const Layout layout = layout_of(members);
    std::string grid;
    for (std::size_t g = 0; g < groups.texts.size(); ++g) {
        const std::string cell_page = html::page_text(family_build, cell_request(members, groups, g, layout));
        append_cell(grid, cell_page, groups.texts[g], layout);
    }
    return html::Page(facet_page(layout, groups.texts.size(), grid), {.frames = true});
}

}  // namespace

html::Page build(chart_input::Request& request) {
    try {
        return build_facets(request);
    } catch (...) {
        // Out of memory on a huge request: no page rather than an exception.
        return {};
    }
}

}  // namespace tarn::facet::basic
