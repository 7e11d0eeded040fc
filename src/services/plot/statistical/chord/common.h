// The path writers of the circular diagrams: a chord ribbon between two arcs
// of one circle, and a ring sector. Each appends the value of a `d` attribute
// (path data only); the chord, bipartite chord and circos renderers write the
// element around it. Angles are radians from the positive x axis, growing
// clockwise on screen; every number is in the two-decimal form.
#pragma once

#include <string>

namespace tarn::chord::common {

// "M{P1}A{r},{r} 0 {L1} 1 {P2}Q{cx},{cy} {P4}A{r},{r} 0 {L2} 0 {P3}Q{cx},{cy} {P1}Z"
// with P1..P4 the points at s1, e1, s2, e2 on radius r and L the large-arc
// flag of each arc's extent.
void ribbon_path(std::string& out, double cx, double cy, double r, double s1, double e1, double s2, double e2);

// "M{O1}A{ro},{ro} 0 {L} 1 {O2}L{I2}A{ri},{ri} 0 {L} 0 {I1}Z": the sector
// between radii r_in and r_out from `start` to `end`.
void arc_path(std::string& out, double cx, double cy, double r_in, double r_out, double start, double end);

// The large-arc flag of an extent: '1' above pi, else '0' (also for NaN).
char large_arc_flag(double extent);

}  // namespace tarn::chord::common
