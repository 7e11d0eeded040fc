/*
 * Looks up the requested variant in a constant table of function pointers and returns that
 * renderer's page unchanged. Three of the rows share one implementation and differ only in the two
 * flags passed to it.
 */
#include "services/plot/statistical/circle_pack/render_circle_pack_html.h"

#include <array>

#include "services/plot/statistical/circle_pack/basic.h"
#include "services/plot/statistical/circle_pack/bubble.h"
#include "services/plot/statistical/circle_pack/flat.h"
#include "services/plot/statistical/circle_pack/matrix.h"
#include "services/plot/statistical/circle_pack/swarm.h"

namespace tarn::circle_pack {
namespace {

using Renderer = std::string (*)(const CirclePackSpec&);

// These wrappers fix the flags, because a table row can hold only a function taking the spec
// alone.
std::string render_nested(const CirclePackSpec& s) { return basic::render_impl(s, false, false); }
std::string render_outlined(const CirclePackSpec& s) { return basic::render_impl(s, true, false); }
std::string render_leaf_focus(const CirclePackSpec& s) { return basic::render_impl(s, false, true); }

// Row v draws variant v.
constexpr std::array<Renderer, CirclePackVariant::COUNT> RENDERERS{{
    &render_nested,      // basic
    &flat::render,       // flat
    &render_outlined,    // outlined
    &bubble::render,     // bubble
    &render_leaf_focus,  // leaf_focus
    &swarm::render,      // swarm
    &matrix::render,     // matrix
}};

}  // namespace

// The variant is used directly as the index, so it must be below COUNT and the rows must follow
// the enumeration's order.
std::string render_circle_pack_html(const CirclePackSpec& spec) { return RENDERERS[spec.variant](spec); }

}  // namespace tarn::circle_pack
