// The page of a dendrogram request: the renderer of its form.
#pragma once

#include <string>

#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram {

// The page of `spec.variant`, or the empty text when the request holds no tree.
std::string render_dendrogram_html(const DendrogramSpec& spec);

}  // namespace tarn::dendrogram
