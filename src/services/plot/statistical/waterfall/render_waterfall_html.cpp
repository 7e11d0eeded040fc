#include "services/plot/statistical/waterfall/render_waterfall_html.h"

#include <algorithm>
#include <array>

#include "kit/numfmt.h"
#include "services/plot/statistical/waterfall/arrowed.h"
#include "services/plot/statistical/waterfall/basic.h"
#include "services/plot/statistical/waterfall/common.h"
#include "services/plot/statistical/waterfall/delta.h"
#include "services/plot/statistical/waterfall/horizontal.h"
#include "services/plot/statistical/waterfall/lollipop.h"
#include "services/plot/statistical/waterfall/stepped.h"
#include "services/plot/statistical/waterfall/trend.h"

namespace tarn::waterfall {
namespace {

using Draw = void (*)(std::string&, const WaterfallSpec&, const common::Prepared&);

// Row v draws vertical variant v: its marks and the bytes reserved per bar.
struct VariantRoute {
    Draw draw;
    std::uint64_t bytes_per_bar;
};

// clang-format off
constexpr std::array<VariantRoute, WaterfallVariant::COUNT> ROUTES{{
    {&basic::draw,    220},
    {&stepped::draw,  220},
    {&lollipop::draw, 220},
    {&arrowed::draw,  260},
    {&delta::draw,    260},
    {nullptr,         0},  // horizontal: a layout of its own
    {&trend::draw,    260},
}};
// clang-format on

}  // namespace

std::string render_waterfall_html(const WaterfallSpec& spec) {
    std::string page;
    const VariantRoute& route = ROUTES[spec.variant < ROUTES.size() ? spec.variant : 0];
    if (route.draw == nullptr) {
        horizontal::render(page, spec);
        return page;
    }
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return page;
    std::string svg;
    // A hint only: the picture grows past it when it must.
    svg.reserve(std::min<std::uint64_t>(kit::sat_add_u64(2048, kit::sat_mul_u64(route.bytes_per_bar, prepared->n)), common::MOST_RESERVED));
    common::open_svg(svg, spec);
    common::axes(svg, spec.gridlines, *prepared);
    route.draw(svg, spec, *prepared);
    return common::finalize(std::move(svg), spec, *prepared);
}

}  // namespace tarn::waterfall
