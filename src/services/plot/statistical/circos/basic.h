// The circos page: the one renderer of the family. Derives the model, writes
// the links and rings, then the degree bars, the age dots with their spread,
// the item names and the key panel, and wraps the picture with its own hover
// records.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/statistical/circos/spec.h"

namespace tarn::circos::basic {

// Writes the lines of the key panel: one bold text per call at the writer's
// fixed x and colour, the label escaped.
struct key_label {
    double x;
    std::string_view colour;

    void operator()(std::string& out, std::string_view label, double y) const;
};

// The whole page, or the empty text (no page id taken) without labels.
std::string render(const CircosSpec& spec);

}  // namespace tarn::circos::basic
