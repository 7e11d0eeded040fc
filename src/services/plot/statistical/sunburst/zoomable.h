// The zoomable sunburst: an empty picture and a page script that holds the
// hierarchy as arrays, draws one path and one label per node, drills into a
// node with children on a click (animated, 680 ms), goes back a level on a
// click in the centre and highlights a hovered node's ancestors and
// descendants.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/statistical/sunburst/common.h"
#include "services/plot/statistical/sunburst/spec.h"

namespace tarn::sunburst::zoomable {

// The node arrays as page-script texts ("[...]"): each node's angles, depth,
// colour, label, whether it has children, and the ink its label is written
// in on its colour (a place in `inks`, the few inks the labels take).
struct NodeArrays {
    std::string x0, x1, y, col, lab, hc, ink, inks;
};

// The arrays of every node of the drawing order that spans at least 1e-6
// radians (a node whose span is not a number is left out too).
NodeArrays node_arrays(const SunburstSpec& spec, const common::Prepared& p);

// A label as a double-quoted script string literal that no text can end
// early: backslash and quote escaped, control characters and "<" as \u00XX.
void push_label_literal(std::string& out, std::string_view label);

// The page script with its placeholders filled in one pass: inserted texts are
// never scanned again.
std::string fill_script(const common::Prepared& p, const NodeArrays& a);

// The whole page (before the post-pass) into `out`.
void render(std::string& out, const SunburstSpec& spec, const common::Prepared& p);

}  // namespace tarn::sunburst::zoomable
