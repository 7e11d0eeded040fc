// The colour texts of a palette: one per entry, cycling, the default palette
// for an empty one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/common/palette_texts.h"

TEST(PaletteTexts, Cycle) {
    struct Case {
        std::vector<std::uint32_t> palette;
        std::size_t i;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {{}, 0, "#636efa"},
             {{}, 10, "#636efa"},
             {{}, 13, "#ab63fa"},
             {{0x0000ff, 0xff000010}, 1, "#000010"},  // only the low 24 bits
             {{0x0000ff, 0xff000010}, 4, "#0000ff"},
         }) {
        EXPECT_EQ(tarn::common::PaletteTexts(c.palette)[c.i], c.text) << c.i;
    }
}
