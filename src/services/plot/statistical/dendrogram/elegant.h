// The elegant form: the top-down layout with one S-shaped curve from every
// parent to each of its children.
#pragma once

#include <string>

#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram::elegant {

// The page, or the empty text when the request holds no tree.
std::string render(const DendrogramSpec& spec);

}  // namespace tarn::dendrogram::elegant
