// Frozen: src/services/plot/statistical/facet/basic.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <optional>

#include "kit/json.h"
#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/facet/basic.h"
#include "services/plot/statistical/facet/facet_page.h"
#include "services/plot/statistical/facet/facet_request.h"

namespace tarn::oracle::path::facet::basic {
using namespace ::tarn::facet::basic;
using namespace ::tarn::facet;
namespace {

constexpr std::string_view DEFAULT_FAMILY = "histogram";

std::string build_facets(std::string_view request) {
    const std::optional<json::Value> parsed = json::parse(chart_input::sanitize_non_finite_json(request));
    if (!parsed || !parsed->is_object()) return {};
    const Members members = members_of(parsed->as_object());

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
        const std::string cell_page = family_build(cell_request(members, groups, g, layout));
        append_cell(grid, cell_page, groups.texts[g], layout);
    }
    return facet_page(layout, groups.texts.size(), grid);
}

}  // namespace

std::string build(std::string_view request) {
    try {
        return build_facets(request);
    } catch (...) {
        // Out of memory on a huge request: no page rather than an exception.
        return {};
    }
}

}  // namespace tarn::oracle::path::facet::basic
