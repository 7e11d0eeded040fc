// The bubble renderers. Each takes the read-only render input and returns
// the whole page, or the empty text when there is nothing to draw (no page
// id is taken then).
#pragma once

#include <string>

#include "services/plot/statistical/bubble/spec.h"

namespace tarn::bubble {

namespace basic {
std::string render(const BubbleSpec& spec);  // one colour, radius from the absolute size
}
namespace categorical {
std::string render(const BubbleSpec& spec);  // coloured by category, with a legend
}
namespace labeled {
std::string render(const BubbleSpec& spec);  // a text above each labelled bubble
}
namespace outlined {
std::string render(const BubbleSpec& spec);  // rings without fill
}
namespace negative {
std::string render(const BubbleSpec& spec);  // solid for sizes >= 0, dashed for negative ones
}
namespace split {
std::string render(const BubbleSpec& spec);  // half-discs of two groups on a category grid
}
namespace burst {
std::string render(const BubbleSpec& spec);  // a baseline and a comparison group fanned out around a centre
}
namespace radial_rows {
std::string render(const BubbleSpec& spec);  // half rings per row, normal and record bubbles
}
namespace deluxe {
std::string render(const BubbleSpec& spec);  // glass spheres (deluxe chart theme), any variant
}
namespace plasma {
std::string render(const BubbleSpec& spec);  // glowing plasma (prism chart theme), any variant
}

}  // namespace tarn::bubble
