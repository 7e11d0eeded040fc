/*
 * Formats one full cycle of palette colours up front, so that a lookup by remainder finds the text
 * of the colour palette_color would give.
 */
#include "services/plot/statistical/common/palette_texts.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"

namespace tarn::common {

PaletteTexts::PaletteTexts(std::span<const std::uint32_t> palette) : texts_(palette_size(palette)) {
    for (std::size_t k = 0; k < texts_.size(); ++k) texts_[k] = kit::hex_color(palette_color(palette, k));
}

}  // namespace tarn::common
