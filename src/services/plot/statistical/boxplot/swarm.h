// Box plots that show every group's values: a jittered strip, a packed swarm
// and a kernel-density outline around a box.
#pragma once

#include <string>

#include "services/plot/statistical/boxplot/spec.h"

namespace tarn::boxplot::swarm {

// Each the whole page, or the empty text (no page id taken) when no label is
// paired with a value.
std::string render_strip(const BoxplotSpec& spec);
std::string render_swarm(const BoxplotSpec& spec);
std::string render_violin(const BoxplotSpec& spec);

}  // namespace tarn::boxplot::swarm
