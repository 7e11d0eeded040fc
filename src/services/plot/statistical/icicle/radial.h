// The radial icicle: the prepared hierarchy as concentric rings around the
// picture's centre, one ring of equal width per depth, each node's sector
// spanning its share of the full turn (fraction 0 at 12 o'clock, clockwise).
#pragma once

#include <string>

#include "services/plot/statistical/icicle/common.h"
#include "services/plot/statistical/icicle/spec.h"

namespace tarn::icicle::radial {

// Path data of the region between radii r0 and r1 and the turn fractions a0
// and a1; the wedge from the centre when r0 < 0.5.
void arc_sector(std::string& out, double cx, double cy, double r0, double r1, double a0, double a1);

// Path data of the whole ring between r0 and r1 (two subpaths of opposite
// direction); the whole disc of radius r1 when r0 < 0.5.
void arc_ring(std::string& out, double cx, double cy, double r0, double r1);

// One path per node of the drawing order (and its label when there is room),
// appended to the opened picture.
void draw(std::string& svg, const IcicleSpec& spec, const common::Prepared& p);

}  // namespace tarn::icicle::radial
