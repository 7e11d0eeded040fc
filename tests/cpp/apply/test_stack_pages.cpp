/*
 * Checks the functions that put two chart pages together. Stacking wraps each page, escaped, in
 * the srcdoc of its own iframe and declares the combined size in a meta tag. Composing instead
 * copies the other page's svg content into a blended group inside the host's svg. Expected pages
 * are spelled out nearly in full, so a change to the generated markup or styles shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/apply/stack_pages.h"

namespace {

using namespace tarn::apply;

TEST(StackPages, TwoFramesInAFlexContainer) {
    // Pages without an svg size count as 900 x 640 frames, so the declared width is 900 + 900 + 16
    // = 1816. In srcdoc only the ampersand and the double quote are escaped; the attribute is
    // double-quoted, so single quotes and angle brackets may stay.
    EXPECT_EQ(apply_hstack("<p class=\"a\">&amp; 'x' <b></p>", "", 16),
              "<!DOCTYPE html><html><head><meta charset='utf-8'><meta name=\"tw-size\" content=\"1816x640\"><style>"
              "body{margin:0;background:#0a0a0f;}"
              ".tw-hstack{display:flex;flex-direction:row;gap:16px;width:100%;box-sizing:border-box;}"
              ".tw-hstack>iframe{flex:1;border:none;min-width:0;}</style></head><body><div class='tw-hstack'>"
              "<iframe srcdoc=\"<p class=&quot;a&quot;>&amp;amp; 'x' <b></p>\" scrolling='no' "
              "style='aspect-ratio:900/640'></iframe>"
              "<iframe srcdoc=\"\" scrolling='no' style='aspect-ratio:900/640'></iframe></div></body></html>");
    const std::string v = apply_vstack("top", "below", -4);
    EXPECT_NE(v.find(".tw-vstack{display:flex;flex-direction:column;gap:-4px;width:100%;box-sizing:border-box;}"
                     ".tw-vstack>iframe{border:none;width:100%;}"),
              std::string::npos);
    EXPECT_LT(v.find("srcdoc=\"top\""), v.find("srcdoc=\"below\""));
    // A stacked page stacked again is escaped again as a whole.
    const std::string nested = apply_vstack(apply_hstack("a\"b", "c", 0), "d", 0);
    // The inner quote was already &quot; after the first stacking, and its ampersand is escaped by
    // the second. Each level of frames thus undoes exactly one level of escaping.
    EXPECT_NE(nested.find("srcdoc=&quot;a&amp;quot;b&quot;"), std::string::npos);
}

TEST(StackPages, FramesKeepTheirChartsProportionsAndThePageDeclaresItsSize) {
    const std::string wide = "<svg width=\"800\" height=\"500\"></svg>";    // frame 800 x 580
    const std::string narrow = "<svg width=\"400\" height=\"300\"></svg>";  // frame 400 x 380
    struct Case {
        std::string page;
        const char* size;
    };
    // Both frames take the wider one's width, so the narrow frame doubles from 400 x 380 to 800 x
    // 760. Side by side that gives 800 * 2 + 10 = 1610 wide and 760 high, the taller of the two. A
    // negative gap adds nothing to the declared size: 580 + 760 = 1340.
    const Case cases[] = {
        {apply_vstack(wide, narrow, 10), "800x1350"},  // 580 + 380 * 2 + 10
        {apply_vstack(wide, narrow, -10), "800x1340"},
        {apply_hstack(wide, narrow, 10), "1610x760"},
        {apply_hstack(narrow, narrow, 0), "800x380"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.page.find("<meta name=\"tw-size\" content=\"" + std::string(c.size) + "\">"), std::string::npos)
            << c.size;
        // The ratio keeps the frame's own unscaled size; the narrow chart is the second frame in
        // every case.
        EXPECT_NE(c.page.find("style='aspect-ratio:400/380'></iframe>"), std::string::npos);
    }
}

constexpr std::string_view HOST = "<html><body><svg width=\"10\"><rect/></svg></body></html>";

TEST(StackPages, ComposeCopiesTheOtherPictureIntoABlendedGroup) {
    struct Case {
        const char* other;
        const char* blend;
        const char* group;  // what stands before the host's </svg>; empty: unchanged
    };
    // A width that is missing, a percentage or infinite falls back to 900, and a missing height to
    // 500, while 1e2 is read as 100. The copy runs from the end of the first svg tag to the last
    // closing tag, so two pictures arrive with the tags between them. The blend name is escaped
    // for its attribute.
    const Case cases[] = {
        {"<div><svg width=\"800\" height=\"420\"><circle r=\"1\"/></svg></div>", "screen",
         "<g style=\"mix-blend-mode:screen;pointer-events:none;\" width=\"800\" height=\"420\"><circle r=\"1\"/></g>"},
        {"<svg width=\"100%\" stroke-height=\"2.5\"><i/></svg>", "multiply",
         "<g style=\"mix-blend-mode:multiply;pointer-events:none;\" width=\"900\" height=\"2.5\"><i/></g>"},
        {"<svg><a/></svg><svg><b/></svg>", "",
         "<g style=\"mix-blend-mode:;pointer-events:none;\" width=\"900\" "
         "height=\"500\"><a/></svg><svg><b/></g>"},
        {"<svg width=\"inf\" height=\"1e2\">x</svg>", "a\"b",
         "<g style=\"mix-blend-mode:a&quot;b;pointer-events:none;\" "
         "width=\"900\" height=\"100\">x</g>"},
        {"<canvas></canvas>", "screen", ""},
        {"</svg><svg>", "screen", ""},
        {"<svg</svg>", "screen", ""},
        {"", "screen", ""},
    };
    for (const Case& c : cases) {
        const std::string out = apply_compose(std::string(HOST), c.other, c.blend);
        // Without a complete svg element in the other page, the host must come back byte for byte.
        if (*c.group == 0) EXPECT_EQ(out, HOST) << c.other;
        else
            EXPECT_EQ(out, "<html><body><svg width=\"10\"><rect/>" + std::string(c.group) + "</svg></body></html>")
                << c.other;
    }
    // Embedded pages receive the group too.
    const std::string framed =
        apply_compose("<svg></svg><iframe srcdoc=\"<svg></svg>\"></iframe>", "<svg>&quot;</svg>", "screen");
    // The frame's document is edited as markup and then escaped as a whole, so the &quot; inside
    // the copied picture reads &amp;quot; there but stays as it is in the outer svg.
    EXPECT_EQ(
        framed,
        "<svg><g style=\"mix-blend-mode:screen;pointer-events:none;\" width=\"900\" height=\"500\">&quot;</g></svg>"
        "<iframe srcdoc=\"&lt;svg&gt;&lt;g style=&quot;mix-blend-mode:screen;pointer-events:none;&quot; "
        "width=&quot;900&quot; height=&quot;500&quot;&gt;&amp;quot;&lt;/g&gt;&lt;/svg&gt;\"></iframe>");
}

}  // namespace
