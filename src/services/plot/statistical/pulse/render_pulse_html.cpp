/*
 * Picks the renderer by using the spec's variant number as an index into a table of function
 * pointers; the ring variants share one implementation and differ just in its two flags.
 */
#include "services/plot/statistical/pulse/render_pulse_html.h"

#include <array>

#include "services/plot/statistical/pulse/common.h"

namespace tarn::pulse {
namespace {

using Renderer = std::string (*)(const PulseSpec&);

std::string render_radial(const PulseSpec& s) { return common::render_impl(s, false, false); }
std::string render_filled(const PulseSpec& s) { return common::render_impl(s, true, false); }
std::string render_outlined(const PulseSpec& s) { return common::render_impl(s, false, true); }

// Row v draws variant v.
struct VariantRoute {
    PulseVariant::Code variant;
    Renderer render;
};

// Rows must stand in the order of PulseVariant::Code: the lookup goes by position and doesn't
// compare the `variant` field, so a swapped row would draw the wrong picture.
constexpr std::array<VariantRoute, PulseVariant::COUNT> VARIANT_ROUTES{{
    {PulseVariant::Radial, &render_radial},
    {PulseVariant::Wave, &common::render_wave_impl},
    {PulseVariant::Dot, &common::render_dot_impl},
    {PulseVariant::Filled, &render_filled},
    {PulseVariant::Outlined, &render_outlined},
}};

}  // namespace

std::string render_pulse_html(const PulseSpec& spec) { return VARIANT_ROUTES[spec.variant].render(spec); }

}  // namespace tarn::pulse
