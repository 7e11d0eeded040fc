// Series colour lookup shared by the drawing kit and the chart families.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarn::common {

// Colour i of the palette, cycling (entry i mod length); an empty palette
// stands for the default palette.
std::uint32_t palette_color(std::span<const std::uint32_t> palette, std::size_t i);

// Length of the cycle: colour i is colour i mod palette_size(palette).
std::size_t palette_size(std::span<const std::uint32_t> palette);

}  // namespace tarn::common
