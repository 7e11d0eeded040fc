// The note a page writes where it leaves out data it cannot draw, so that a
// reader knows the picture is not the whole of the data: "3 of 40 rows left
// out: <why>". The ternary and Sankey pages write it under their pictures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::common {

// A `text` of class "tw-note" starting at (x, y), 10 px, saying that `left`
// of `total` items (`one` item, or `many`) are left out and why (`reason`,
// markup already); nothing when none is.
void put_left_out_note(std::string& svg, double x, double y, std::size_t left, std::size_t total,
                       std::string_view one, std::string_view many, std::string_view reason);

}  // namespace tarn::common
