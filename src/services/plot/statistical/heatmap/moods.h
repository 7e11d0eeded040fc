// The mood matrix: a punch-card grid whose rows are items of a three-level
// catalogue (genre::artist::album in its labels) drawn in genre bands, with
// one circle per cell growing with its value, every column in its own colour,
// a size legend and the counts of albums, artists and genres.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::moods {

// The three levels of a row label, pieces of the label itself.
struct LabelLevels {
    std::string_view outer;  // the genre
    std::string_view inner;  // the artist
    std::string_view own;    // the album: the row's own name
};

// Row label i cut at its first two "::": outer, inner and the rest (which
// keeps any further "::"). A label without a second level is a row of its
// own with no groups: "Solo" and "G::" give ("", "", the first piece).
// `i` is below the number of labels.
LabelLevels split_label_levels(std::span<const std::string> labels, std::size_t i);

// The page of the "moods" variant, or the empty text when there are no row or
// column labels or fewer values than cells.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::moods
