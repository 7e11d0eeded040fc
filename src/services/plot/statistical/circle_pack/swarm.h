// The swarm variant: a commit history, one circle per commit (its area the
// lines it changed, its colour its type), the commits of each group packed
// into one cluster, the clusters in a grid, with summary figures, a legend of
// types and one tooltip per commit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack::swarm {

// The page, or the empty text when no entry holds a commit. Entry i is
// labels[i] ("type::automated::hash::day::author::message", the message
// being the rest of the text), parents[i] (its group) and values[i] (lines
// changed).
std::string render(const CirclePackSpec& spec);

// Colour and display label of a commit type, exact and case-sensitive; any
// unknown type is "Other" in slate.
std::uint32_t type_color(std::string_view type);
std::string_view type_label(std::string_view type);

}  // namespace tarn::circle_pack::swarm
