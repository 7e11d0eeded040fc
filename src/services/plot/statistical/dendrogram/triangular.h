// The triangular form: the top-down layout with one straight line from every
// node to its parent, so that each subtree reads as a triangle.
#pragma once

#include <string>

#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram::triangular {

// The page, or the empty text when the request holds no tree.
std::string render(const DendrogramSpec& spec);

}  // namespace tarn::dendrogram::triangular
