// The bold picture title of the radial families and the dendrograms: centred
// on x (two-decimal form) at y 18, with the title class that chart methods
// and themes find it by.
#pragma once

#include <string>
#include <string_view>

namespace tarn::common {

// Nothing for an empty title.
void put_bold_title(std::string& out, std::string_view title, double x);

}  // namespace tarn::common
