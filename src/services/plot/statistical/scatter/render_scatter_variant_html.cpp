/*
 * Turns a variant number into a call of the matching drawing function and returns the page it
 * produces. Most numbers lead straight to one drawing through a table, while the basic row first
 * looks at which data the request carries.
 */
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"

#include <array>

#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter {
namespace {

using Renderer = std::string (*)(const ScatterSpec&);

// The order of the tests decides when several kinds of data are present: series win over
// everything, and categories together with color_values give continuous_hue unless categories2 is
// filled too.
std::string select_by_data(const ScatterSpec& s) {
    if (!s.series.empty()) return wide_form::render(s);
    if (!s.categories.empty() && !s.categories2.empty()) return dual_style::render(s);
    if (!s.color_values.empty()) return continuous_hue::render(s);
    if (!s.categories.empty()) return categorical::render(s);
    return basic::render(s);
}

// Row v draws variant v.
constexpr std::array<Renderer, ScatterVariant::COUNT> ROUTES{
    &select_by_data,          // basic
    &categorical::render,     // categorical
    &symbols::render,         // symbols
    &labeled::render,         // labeled
    &regression::render,      // regression
    &residual::render,        // residual
    &dual_style::render,      // dual_style
    &continuous_hue::render,  // continuous_hue
    &facet::render,           // facet
    &sized::render,           // sized
    &wide_form::render,       // wide_form (empty without series)
    &rug::render,             // rug
};

}  // namespace

// A number at or past the end of the table falls back to row 0, the choice by data, so the index
// stays within the array.
std::string render_scatter_variant_html(const ScatterSpec& spec) {
    return ROUTES[spec.variant < ROUTES.size() ? spec.variant : 0](spec);
}

}  // namespace tarn::scatter
