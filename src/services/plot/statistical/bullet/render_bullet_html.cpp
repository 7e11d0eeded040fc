#include "services/plot/statistical/bullet/render_bullet_html.h"

#include <array>
#include <optional>
#include <utility>

#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/bullet/basic.h"
#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/bullet/compare.h"
#include "services/plot/statistical/bullet/dot.h"
#include "services/plot/statistical/bullet/minimal.h"
#include "services/plot/statistical/bullet/progress.h"
#include "services/plot/statistical/bullet/segmented.h"
#include "services/plot/statistical/bullet/stacked.h"
#include "services/plot/statistical/bullet/thermo.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/gauge/common.h"

namespace tarn::bullet {
namespace {

struct Route {
    common::RowsWriter rows;  // null: the variant draws its page itself
    std::size_t row_bytes;    // reserved per row
};

// Row v draws variant v.
constexpr std::array<Route, BulletVariant::COUNT> VARIANT_ROUTES{{
    {&basic::render, 320},
    {&stacked::render, 380},
    {nullptr, 0},
    {&segmented::render, 380},
    {&minimal::render, 240},
    {&dot::render, 280},
    {&progress::render, 360},
    {&compare::render, 340},
}};

}  // namespace

std::string render_bullet_html(const BulletSpec& spec) {
    const Route& route = VARIANT_ROUTES[spec.variant < BulletVariant::COUNT ? spec.variant : 0];
    if (route.rows == nullptr) return thermo::render(spec);
    const std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    std::string svg;
    svg.reserve(tarn::common::page_reserve(prepared->n, route.row_bytes, 1024));
    common::open_svg(svg, spec, prepared->svg_h);
    route.rows(svg, spec, *prepared);
    std::string page = gauge::common::finalize(std::move(svg), spec);
    // Every row keeps its height: a picture grown past the height asked for
    // may be taller than the window, which then scrolls down to its last rows.
    if (prepared->svg_h > spec.height) page = hover::let_window_scroll(std::move(page), hover::SCROLLS_DOWN);
    return page;
}

}  // namespace tarn::bullet
