// The drawings of the scatter variant renderer. Each takes the read-only
// render input and returns the whole page, or the empty text when there is
// nothing to draw (no page id is taken then).
#pragma once

#include <string>

#include "services/plot/statistical/scatter/spec.h"

namespace tarn::scatter {

namespace basic {
std::string render(const ScatterSpec& s);  // one marker per point in one colour
}
namespace categorical {
std::string render(const ScatterSpec& s);  // coloured by category, with a legend
}
namespace symbols {
std::string render(const ScatterSpec& s);  // a shape per point or per category
}
namespace labeled {
std::string render(const ScatterSpec& s);  // a text above each point
}
namespace residual {
std::string render(const ScatterSpec& s);  // what a fit through all points leaves over
}
namespace dual_style {
std::string render(const ScatterSpec& s);  // colour by one category, shape by another
}
namespace facet {
std::string render(const ScatterSpec& s);  // one panel per category on shared scales
}
namespace wide_form {
std::string render(const ScatterSpec& s);  // several y series against one x list
}
namespace regression {
std::string render(const ScatterSpec& s);  // fitted curves per group, badge or legend
}
namespace continuous_hue {
std::string render(const ScatterSpec& s);  // coloured along a ramp, with a colour bar
}
namespace sized {
std::string render(const ScatterSpec& s);  // radius and colour from a value, size legend
}
namespace rug {
std::string render(const ScatterSpec& s);  // marginal ticks along both axes
}

}  // namespace tarn::scatter
