// The colour texts of a palette, written once per page: a picture that
// colours thousands of marks from a short palette copies "#rrggbb" instead of
// writing it again for every mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarn::common {

class PaletteTexts {
public:
    // One text per entry of the palette (of the default palette when it is empty).
    explicit PaletteTexts(std::span<const std::uint32_t> palette);

    // Colour i as "#rrggbb": entry i mod the palette's length, as palette_color gives it.
    const std::string& operator[](std::size_t i) const { return texts_[i % texts_.size()]; }

private:
    std::vector<std::string> texts_;
};

}  // namespace tarn::common
