// The petal radar: every series a fan of pointed petals, one per axis, whose
// length grows with the value, over dotted rings with their values; round
// badges outside the rings name the axes (the last third hollow), a caption
// key and a legend of upper-case series names run along the bottom. Every
// petal has a tip dot, a value label and a hover slot of its own.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/radar/spec.h"

namespace tarn::radar::petal {

// The page (its own hover slots, one per petal: slot s * M + j for series s
// on axis j), or the empty text with fewer than three axes or no series.
std::string render(const RadarSpec& spec);

// The six lower-case hexadecimal digits of three colour bytes, red first, no "#".
void push_hex3(std::string& out, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace tarn::radar::petal
