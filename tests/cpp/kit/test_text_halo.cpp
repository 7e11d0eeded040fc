/*
 * Checks the exact attribute text that put_text_halo writes into an empty string, with and without
 * extra style declarations.
 */
#include <gtest/gtest.h>

#include <string>
#include <cstdint>
#include <string_view>

#include "kit/text_halo.h"

namespace {

// A text's own declarations join the halo's in its one style attribute.
TEST(TextHalo, OneStyleAttributeWithTheTextsOwnDeclarations) {
    // The ground colour appears twice, in the plain stroke attribute and as the fallback of the
    // --tw-ground variable; extra declarations follow after a semicolon, which an empty text
    // leaves out.
    const struct {
        std::uint32_t ground;
        std::string_view more;
        std::string_view want;
    } cases[] = {
        {0xffffff, "",
         R"h( stroke="#ffffff" style="stroke:var(--tw-ground,#ffffff)" stroke-width="2.6" paint-order="stroke" )h"
         R"h(stroke-linejoin="round")h"},
        {0x0b1020, "display:none",
         R"h( stroke="#0b1020" style="stroke:var(--tw-ground,#0b1020);display:none" stroke-width="2.6" )h"
         R"h(paint-order="stroke" stroke-linejoin="round")h"},
    };
    for (const auto& c : cases) {
        std::string out;
        tarn::kit::put_text_halo(out, c.ground, c.more);
        EXPECT_EQ(out, c.want) << c.more;
    }
}

}  // namespace
