// The orbit renderer: a dashed orbit per series round the centre, a spoke per
// label, and a point where each spoke crosses each orbit. The flags size the
// points by value (bubble), add a closed value path per series (trail), blur
// the points (glow), colour them by their change from the series before
// (delta), or drop orbits and spokes for smaller points (minimal).
#pragma once

#include <string>

#include "services/plot/statistical/orbita/spec.h"

namespace tarn::orbita::basic {

struct Flags {
    bool bubble = false;
    bool trail = false;
    bool glow = false;
    bool delta = false;
    bool minimal = false;
};

// The page, or the empty text without series names, without labels, or with
// fewer values than series times labels.
std::string render_impl(const OrbitaSpec& spec, Flags flags);

}  // namespace tarn::orbita::basic
