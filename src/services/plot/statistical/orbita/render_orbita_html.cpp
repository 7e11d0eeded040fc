#include "services/plot/statistical/orbita/render_orbita_html.h"

#include <array>

#include "services/plot/statistical/orbita/basic.h"

namespace tarn::orbita {
namespace {

// Row v holds the renderer's flags for variant v.
constexpr std::array<basic::Flags, OrbitaVariant::COUNT> VARIANT_FLAGS{{
    {},                     // classic
    {.bubble = true},       // bubble
    {.trail = true},        // trail
    {.glow = true},         // glow
    {.minimal = true},      // minimal
    {.delta = true},        // delta
}};

}  // namespace

std::string render_orbita_html(const OrbitaSpec& spec) {
    return basic::render_impl(spec, VARIANT_FLAGS[spec.variant]);
}

}  // namespace tarn::orbita
