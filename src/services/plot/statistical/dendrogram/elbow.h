// The renderer of the vertical, horizontal and compact forms: elbow links,
// node circles and leaf labels; the compact form folds every subtree below
// depth 2 into one triangle.
#pragma once

#include <string>

#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram::common {

// The page, or the empty text when the request holds no tree.
std::string render_impl(const DendrogramSpec& spec, bool horizontal, bool compact);

}  // namespace tarn::dendrogram::common
