// Family words to chart builders, for the charts made of other charts (facets,
// joint plots): "hist" or "scatter" in, the family's builder out. The words are
// short family names and their aliases, not the function-table names.
#pragma once

#include <string>
#include <string_view>

namespace tarn::chart_registry {

// A chart builder: one request JSON text in, one complete page out. Never fails.
using ChartBuilder = std::string (*)(std::string_view request);

// The builder of the family the word names, or nullptr. The word is matched
// exactly and case-sensitively over its whole length: no trimming, folding,
// language prefix or snake_case conversion. A family that is not part of the
// library yet finds nothing.
ChartBuilder dispatch(std::string_view word);

}  // namespace tarn::chart_registry
