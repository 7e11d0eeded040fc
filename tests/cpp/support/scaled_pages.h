// Test helper for pages of values far below their axis's floor: what a page
// draws, read as the places and sizes of its marks, so that the page of some
// values and the page of the same values scaled by 1e-9 can be compared (an
// axis that runs to the data's own extent draws both alike), and the texts
// of its tick labels.
#pragma once

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/page_probe.h"

namespace tarn_test {

// The geometry of every mark that carries data (`data-` attributes) of the
// drawing tags, one text per mark: its tag and its places and sizes.
inline std::vector<std::string> mark_geometry(std::string_view page) {
    static const char* const TAGS[] = {"rect", "line", "circle", "polyline", "polygon", "path"};
    static const char* const PLACES[] = {"x", "y", "width", "height", "x1", "y1", "x2", "y2",
                                         "cx", "cy", "r", "points", "d"};
    std::vector<std::string> out;
    for (const char* tag : TAGS) {
        for (const Element& e : elements(page, tag, " data-")) {
            std::string g = tag;
            for (const char* place : PLACES) {
                if (e.has(place)) g += std::string(" ") + place + "=" + e[place];
            }
            out.push_back(std::move(g));
        }
    }
    return out;
}

// Whether the texts all differ (ticks that read apart).
inline bool all_differ(const std::vector<std::string>& texts) {
    return std::set<std::string>(texts.begin(), texts.end()).size() == texts.size();
}

// The values times k.
inline std::vector<double> scaled(std::vector<double> values, double k) {
    for (double& v : values) v *= k;
    return values;
}

// "" when the two pages draw the same marks, each place and size within a
// pixel of the other's (values scaled by 1e-9 round apart by a hair); else
// the first mark that differs, for the failure message.
inline std::string marks_differ(std::string_view page, std::string_view other) {
    const std::vector<std::string> a = mark_geometry(page), b = mark_geometry(other);
    if (a.size() != b.size()) return std::to_string(a.size()) + " marks against " + std::to_string(b.size());
    // The text with its numbers taken out, and the numbers.
    const auto split = [](const std::string& g, std::vector<double>& numbers) {
        std::string shape;
        for (std::size_t i = 0; i < g.size();) {
            const bool starts = std::isdigit(static_cast<unsigned char>(g[i])) ||
                                (g[i] == '-' && i + 1 < g.size() && std::isdigit(static_cast<unsigned char>(g[i + 1])));
            if (!starts) {
                shape += g[i++];
                continue;
            }
            char* end = nullptr;
            numbers.push_back(std::strtod(g.c_str() + i, &end));
            i = static_cast<std::size_t>(end - g.c_str());
            shape += '#';
        }
        return shape;
    };
    for (std::size_t k = 0; k < a.size(); ++k) {
        std::vector<double> na, nb;
        if (split(a[k], na) != split(b[k], nb)) return a[k] + " against " + b[k];
        for (std::size_t j = 0; j < na.size(); ++j) {
            if (!(std::fabs(na[j] - nb[j]) <= 1.0)) return a[k] + " against " + b[k];
        }
    }
    return "";
}

}  // namespace tarn_test
