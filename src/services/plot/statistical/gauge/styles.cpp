#include "services/plot/statistical/gauge/styles.h"

#include <array>

#include "services/plot/statistical/gauge/arc270.h"
#include "services/plot/statistical/gauge/basic.h"
#include "services/plot/statistical/gauge/concentric.h"
#include "services/plot/statistical/gauge/glow.h"
#include "services/plot/statistical/gauge/radial.h"
#include "services/plot/statistical/gauge/segmented.h"
#include "services/plot/statistical/gauge/sleek.h"
#include "services/plot/statistical/gauge/tick.h"

namespace tarn::gauge {
namespace {

// clang-format off
constexpr std::array<StyleRoute, GaugeVariant::COUNT> ROUTES{{
    {0.65, 0.38, &basic::draw},
    {0.55, 0.36, &radial::draw},
    {0.55, 0.36, &arc270::draw},
    {0.65, 0.38, &sleek::draw},
    {0.65, 0.38, &tick::draw},
    {0.65, 0.38, &segmented::draw},
    {0.65, 0.38, &glow::draw},
    {0.65, 0.38, &concentric::draw},
    {0.65, 0.38, &basic::draw},  // a sparkline drawing another sparkline: the basic gauge
}};
// clang-format on

}  // namespace

const StyleRoute& style_route(GaugeVariant::Code style) { return ROUTES[style < ROUTES.size() ? style : 0]; }

}  // namespace tarn::gauge
