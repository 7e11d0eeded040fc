// The bold heading the matrix, hourglass and beacon pictures write as their
// first text (the column variants use the drawing kit's title instead).
#pragma once

#include <string>
#include <string_view>

namespace tarn::sankey {

// Nothing for an empty title; otherwise the title, escaped, centred on the
// given coordinates (attribute texts as the caller formats them).
void heading(std::string& page, std::string_view title, std::string_view x, std::string_view y);

}  // namespace tarn::sankey
