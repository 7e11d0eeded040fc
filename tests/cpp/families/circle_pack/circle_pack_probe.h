// Test helper for the circle-packing family: render inputs from plain lists.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/circle_pack/spec.h"
#include "support/page_probe.h"

namespace tarn_test {

inline tarn::circle_pack::CirclePackSpec pack_spec(std::vector<std::string> labels, std::vector<std::string> parents,
                                                   std::vector<double> values) {
    tarn::circle_pack::CirclePackSpec s;
    s.labels = std::move(labels);
    s.parents = std::move(parents);
    s.values = std::move(values);
    return s;
}

// (cx, cy, r) of each element as written.
inline std::vector<std::string> circle_geometry(const std::vector<Element>& es) {
    std::vector<std::string> out;
    for (const Element& e : es) out.push_back(e["cx"] + " " + e["cy"] + " " + e["r"]);
    return out;
}

}  // namespace tarn_test
