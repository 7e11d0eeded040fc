// Entry of the icicle family in the function table, and the four rectangular
// variants it draws itself (basic, gapped, horizontal, rank); the radial
// variant is drawn by `radial::draw`.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/icicle/common.h"
#include "services/plot/statistical/icicle/spec.h"

namespace tarn::icicle {

// The family entry ("build_icicle", family word "icicle"): reads the request,
// fills `IcicleSpec`, renders and runs the page post-pass. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request (760 x 520 unless the request says).
IcicleSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of the render input's variant before the post-pass; empty when there is
// no node or no top-level node.
void render_icicle_html(std::string& out, const IcicleSpec& spec);

// Rank of every node in 0..1 among all nodes of its depth (unreached nodes
// included, at depth 0), by rolled-up value.
std::vector<double> depth_ranks(const common::Prepared& p);

// Six lower-case hex digits of rank r on the five-stop ramp.
std::string rank_color_hex(double r);

}  // namespace tarn::icicle
