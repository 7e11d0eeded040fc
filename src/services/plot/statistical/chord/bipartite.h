// The bipartite chord: items grouped by category on the left half of a
// circle, one ring segment per attribute on the right half, a curved link
// for every (item, attribute) pair, and a colour swatch per link beside its item.
#pragma once

#include <string>

#include "services/plot/statistical/chord/spec.h"

namespace tarn::chord::bipartite {

// The whole page with hover records of its own (one per item, then one per
// attribute; the request's hover data is not read), or the empty text (no
// page id taken) without labels or without axes. Category entries past the
// last item are ignored; a link stroke carries its item's index, so it shows
// and highlights its item. A width or height below one pixel draws the
// diagram at the size it is drawn whole at (1240 x 1080).
std::string render(const ChordSpec& spec);

// The lines of an attribute's title: the upper-cased text split into words
// on white space, words gathered into lines of at least two words once a
// line's words and separators pass 7 bytes. Exposed for its table test.
std::vector<std::string> title_lines(std::string_view upper);

}  // namespace tarn::chord::bipartite
