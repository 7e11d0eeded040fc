// What the radial bar pages (circular, spiral, hedgehog and radial flow)
// share: a picture whose plot box is the whole picture, with two background
// rectangles and the title, closed into a page of its own; points and
// rotations written in the two-decimal form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::radial_frame {

// The number of bars: as many as there are both labels and values.
inline std::size_t bar_count(const BarSpec& spec) { return std::min(spec.labels.size(), spec.values.size()); }

// A picture text reserved with `reserve` bytes, opened with the whole picture
// as its plot box, a second background rectangle and the title at
// (width / 2, title_y).
std::string open(const BarSpec& spec, std::size_t reserve, std::int32_t title_y);

// Closes the picture and writes the page around it, with a fresh page id;
// the names `fitted_names` picks (see common::put_name_fit) are fitted once
// the picture is laid out, clear of the texts `clear` picks.
std::string close(const BarSpec& spec, std::string& svg, std::string_view hover_json,
                  std::string_view fitted_names = {}, std::string_view clear = {});

// A point as "x,y", both in the two-decimal form.
void put_point(std::string& svg, double x, double y);

}  // namespace tarn::bar::radial_frame
