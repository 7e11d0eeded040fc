// Frozen: src/services/plot/statistical/sankey/build.cpp as it stood before one read per call and one page buffer,
// moved under tarn::oracle::path (see tests/oracle/previous_path.h).

#include <array>
#include <cstdio>

#include "oracle/previous_path/old_steps.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/sankey/basic.h"
#include "services/plot/statistical/sankey/beacon.h"
#include "services/plot/statistical/sankey/build.h"
#include "services/plot/statistical/sankey/hourglass.h"
#include "services/plot/statistical/sankey/matrix.h"

namespace tarn::oracle::path::sankey {
using namespace ::tarn::sankey;
namespace {

using Renderer = std::string (*)(const SankeySpec&);

std::string render_columns(const SankeySpec& s) { return basic::render_impl(s, false, false); }
std::string render_minimal(const SankeySpec& s) { return basic::render_impl(s, true, false); }
std::string render_sorted(const SankeySpec& s) { return basic::render_impl(s, false, true); }

// Row v draws variant v: its renderer, bar width and gap (the special
// renderers do not read the last two).
struct VariantRoute {
    SankeyVariant::Code variant;
    Renderer render;
    std::int32_t node_width;
    std::int32_t node_pad;
};

constexpr std::array<VariantRoute, SankeyVariant::COUNT> VARIANT_ROUTES{{
    {SankeyVariant::Basic, &render_columns, 18, 10},
    {SankeyVariant::Gapped, &render_columns, 22, 30},
    {SankeyVariant::Ribbon, &render_columns, 26, 15},
    {SankeyVariant::Minimal, &render_minimal, 18, 10},
    {SankeyVariant::Sorted, &render_sorted, 18, 10},
    {SankeyVariant::Hourglass, &hourglass::render, 18, 10},
    {SankeyVariant::Matrix, &matrix::render, 18, 10},
    {SankeyVariant::Beacon, &beacon::render, 18, 10},
}};

}  // namespace

std::string build(std::string_view request) {
    try {
        auto [args, title, opts] = chart_input::parse_all(request);
        const SankeyVariant::Code variant =
            SankeyVariant::from_str(opts.variant ? std::string_view(*opts.variant) : SankeyVariant::default_key());
        const SankeySpec spec = fill_spec(std::move(args), std::move(title), opts, variant);
        return html::apply(render_sankey_html(spec, variant), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        std::fputs("tarnwick: sankey diagram could not be rendered, using defaults\n", stderr);
        try {
            return html::apply(std::string(), chart_input::ChartOpts{});
        } catch (...) {
            return {};
        }
    }
}

}  // namespace tarn::oracle::path::sankey
