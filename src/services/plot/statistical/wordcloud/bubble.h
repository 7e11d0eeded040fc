// The bubble word cloud: each word a filled circle whose area grows with its
// value, packed on an elliptical spiral around the centre, the word written
// across it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "services/plot/statistical/wordcloud/spec.h"

namespace tarn::wordcloud::bubble {

// A placed bubble: centre, radius and its position in the prepared words.
struct PlacedBubble {
    double x = 0;
    double y = 0;
    double r = 0;
    std::size_t index = 0;
};

// Bubble spiral candidates tried per page at most; the bubbles after the one
// that reaches the limit go to the centre, as those that find no place do.
inline constexpr std::uint64_t BUBBLE_CANDIDATE_LIMIT = 10'000'000;

// Places bubbles of the given radii, in order, inside W by H below `top`:
// each at the first spiral spot where it fits and keeps 2.5 pixels from every
// bubble before it, or at the centre when there is none. No bubble is dropped.
std::vector<PlacedBubble> place_bubbles(std::span<const double> radii, double width, double height, double top);

// The plain search of the same packing: every candidate against every bubble
// placed before, no early end and no candidate limit; the reference of
// `place_bubbles`.
std::vector<PlacedBubble> place_bubbles_plain(std::span<const double> radii, double width, double height, double top);

// Writes the whole page into `page`; the empty text when the render input has no
// words or no frequencies.
void render(std::string& page, const WordCloudSpec& spec);

}  // namespace tarn::wordcloud::bubble
