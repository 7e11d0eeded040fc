/*
 * Renders 3D chart pages with render_3d_html_impl and checks the exact text of the HTML and its
 * script. Page holds a complete set of arguments, a test changes the few it is about, and between,
 * id_of and ticks_section cut out the part to compare. Every rendered page takes its id from the
 * shared counter ID3D, so tests compare ids relative to each other instead of expecting fixed
 * numbers. The last tests check the texts that other page edits search for, and the theme step
 * that works on a finished page.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/scene3d/js_3d.h"
#include "services/plot/statistical/theme/apply_chart_theme.h"

namespace {

using tarn::js_3d::render_3d_html_impl;

// The defaults form a valid chart of three points, without colour values or labels.
struct Page {
    std::uint8_t kind = 0;
    std::string title = "T";
    std::vector<double> x{1, 2, 3}, y{4, 5, 6}, z{7, 8, 9};
    std::vector<double> c;
    std::vector<std::string> labels;
    std::int32_t w = 900, h = 560;
    std::optional<std::string> bg;
    std::string scene = "default";
    std::string extra;

    std::string render() const {
        return render_3d_html_impl(kind, title, x, y, z, "xa", "ya", "za", c, labels, w, h, bg, scene, extra);
    }
};

// The text between `from` (exclusive) and the next `to`.
std::string between(const std::string& page, std::string_view from, std::string_view to) {
    const std::size_t a = page.find(from);
    if (a == std::string::npos) return "<missing>";
    // If `to` does not follow, b is npos and the length below exceeds what is left, so substr
    // returns the rest of the page.
    const std::size_t b = page.find(to, a + from.size());
    return page.substr(a + from.size(), b - a - from.size());
}

std::string id_of(const std::string& page) { return between(page, "<div id=\"", "\""); }

// The script of the kit's section of tick texts, which the viewer reads as
// it starts (empty where the page holds none).
std::string ticks_section(const std::string& page) {
    const std::size_t at = page.find("<script>/*tw-picture-kit:ticks*/\n");
    if (at == std::string::npos) return {};
    // The 9 is the length of "</script>", so the section includes its closing tag.
    return page.substr(at, page.find("</script>", at) + 9 - at);
}

TEST(Render3d, WritesThePageInItsOrder) {
    Page p;
    p.kind = 2;
    // Colour values become whole numbers with halves rounded away from zero: 0.4, 1.5 and 2.5 are
    // written as 0, 2 and 3.
    p.c = {0.4, 1.5, 2.5};
    p.labels = {"a", "b'c"};
    p.extra = "var S=[1];";
    const std::string page = p.render();
    const std::string cid = id_of(page);
    ASSERT_EQ(cid.substr(0, 3), "c3d");
    const std::string section = ticks_section(page);
    ASSERT_FALSE(section.empty());
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(page.rfind("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:0;", 0), 0u);
    EXPECT_NE(page.find("overflow:hidden;background:transparent}.c3w:active{cursor:grabbing}"), std::string::npos);
    const std::string expected =
        "</style>" + section + "</head><body><div id=\"" + cid +
        "\" class=\"c3w\" style=\"width:900px;max-width:100%;aspect-ratio:900/560\"><canvas id=\"" + cid +
        "c\" role=\"img\" aria-label=\"T\" data-tw-layout=\"none\" style=\"width:100%;height:100%\"></canvas><div id=\"" + cid +
        "t\" class=\"c3t\"></div><button id=\"" + cid +
        "x\" class=\"c3x\" title=\"Export PNG\">&#10515;</button></div><script>(function(){var W=900,H=560,cid='" + cid +
        "',M=2,BG='transparent',SCENE='default',CMAP='jet';var X=[1.00,2.00,3.00],Y=[4.00,5.00,6.00],"
        "Z=[7.00,8.00,9.00],C=[0,2,3];var PAL=['#636efa','#ef553b','#00cc96','#ab63fa','#ffa15a','#19d3f3',"
        "'#ff6692','#b6e880','#ff97ff','#fecb52'];var CL=['a','b\\'c'];var xl='xa',yl='ya',zl='za',ttl='T';"
        "var S=[1];" +
        std::string(tarn::js_3d::viewer_script()) + "})();</script></body></html>";
    EXPECT_NE(page.find(expected), std::string::npos) << page.substr(0, 3000);
    EXPECT_EQ(tarn::js_3d::viewer_script().substr(0, 1), "\n");
}

// The shortest of x, y and z has three entries, so all of them and the five colours are cut to
// three.
TEST(Render3d, CutsToTheShortestList) {
    Page p;
    p.x = {1, 2, 3, 4, 5};
    p.y = {1, 2, 3};
    p.z = {1, 2, 3, 4};
    p.c = {1, 2, 3, 4, 5};
    const std::string page = p.render();
    EXPECT_EQ(between(page, "var X=[", "]"), "1.00,2.00,3.00");
    EXPECT_EQ(between(page, ",Z=[", "]"), "1.00,2.00,3.00");
    EXPECT_EQ(between(page, ",C=[", "]"), "1,2,3");
    // Fewer colours than points give an empty list instead of a partly filled one.
    p.c = {1, 2};
    EXPECT_EQ(between(p.render(), ",C=[", "]"), "");
}

// One empty coordinate list is enough to get an empty result. The three empty renders sit between
// two normal ones whose ids must still differ by exactly one, which shows that they left the
// counter alone.
TEST(Render3d, NoPointsGiveNoPageAndTakeNoNumber) {
    Page p;
    const std::string before = id_of(p.render());
    for (int which = 0; which < 3; ++which) {
        Page empty;
        (which == 0 ? empty.x : which == 1 ? empty.y : empty.z).clear();
        EXPECT_EQ(empty.render(), "");
    }
    const std::string after = id_of(p.render());
    EXPECT_EQ(std::stoul(after.substr(3)), std::stoul(before.substr(3)) + 1);
}

TEST(Render3d, NumberForms) {
    Page p;
    const double inf = std::numeric_limits<double>::infinity();
    // 1.005 prints as 1.00 because the nearest double lies just below it, and -0.001 keeps its
    // sign as -0.00. Infinity is written as the largest unsigned 64-bit integer divided by 100,
    // and NaN as 0.00.
    p.x = {1.005, -0.001, 2.5, 2, inf, std::numeric_limits<double>::quiet_NaN()};
    // With two decimals all of these would read 0.00, so the whole list is expected with twelve.
    p.y = {1e-9, 3e-9, 1e-9, 2e-9, 0, 1e-9};
    // One huge value switches the whole list to whole numbers, so 1 to 5 lose their decimals too.
    p.z = {1e300, 1, 2, 3, 4, 5};
    // Colours are clamped to the signed 32-bit range, so 1e12 becomes 2147483647 and -1e12 becomes
    // -2147483648, while NaN becomes 0.
    p.c = {2.5, -2.5, 1e12, -1e12, std::numeric_limits<double>::quiet_NaN(), 0.49};
    p.w = -5;
    const std::string page = p.render();
    // Two decimals where they hold the list; its own decimals for a list of
    // small numbers, whole numbers past 1e15: no list read as one value.
    EXPECT_EQ(between(page, "var X=[", "]"), "1.00,-0.00,2.50,2.00,184467440737095516.15,0.00");
    EXPECT_EQ(between(page, "Y=[", "]"), "0.000000001000,0.000000003000,0.000000001000,0.000000002000,0.000000000000,0.000000001000");
    EXPECT_EQ(between(page, "Z=[", "]").substr(0, 5), "10000");
    EXPECT_TRUE(between(page, "Z=[", "]").ends_with(",1,2,3,4,5"));
    EXPECT_EQ(between(page, ",C=[", "]"), "3,-3,2147483647,-2147483648,0,0");
    EXPECT_NE(page.find("var W=-5,H=560,"), std::string::npos);
}

TEST(Render3d, Backgrounds) {
    struct Case {
        std::optional<std::string> bg;
        const char* rule;
        const char* script;
    };
    const Case cases[] = {
        {std::nullopt, "background:transparent}", "BG='transparent'"},
        {"none", "background:transparent}", "BG='transparent'"},
        {"transparent", "background:transparent}", "BG='transparent'"},
        {"#0e1117", "background:#0e1117}", "BG='#0e1117'"},
        {"rgba(0,0,0,0.5)", "background:rgba(0,0,0,0.5)}", "BG='rgba(0,0,0,0.5)'"},
        // An odd background can leave neither the style rule nor the script string.
        {"red}</style><script>x'", "background:red\\7d \\3c /style>\\3c script>x\\27 }",
         "BG='red}\\u003c/style>\\u003cscript>x\\''"},
    };
    for (const Case& c : cases) {
        Page p;
        p.bg = c.bg;
        const std::string page = p.render();
        EXPECT_NE(page.find(std::string(".c3w{position:relative;display:inline-block;user-select:none;cursor:grab;"
                                        "border-radius:12px;overflow:hidden;") +
                            c.rule),
                  std::string::npos)
            << c.rule;
        EXPECT_NE(page.find(c.script), std::string::npos) << c.script;
        EXPECT_EQ(page.find("</style><script>x"), std::string::npos);
    }
}

// A language prefix is dropped before the lookup, so "en-polar" is read as polar and gives radial.
// Matching is case-sensitive: "Tower" falls back to default, as the unknown "studio" does.
TEST(Render3d, ScenesAreCanonical) {
    const std::pair<const char*, const char*> cases[] = {
        {"en-polar", "radial"}, {"fr_tower", "tower"}, {"Tower", "default"}, {"studio", "default"}};
    for (const auto& [name, canonical] : cases) {
        Page p;
        p.scene = name;
        EXPECT_NE(p.render().find(std::string(",SCENE='") + canonical + "',"), std::string::npos) << name;
    }
}

TEST(Render3d, TitlesAreEscapedForEachPlace) {
    Page p;
    // The bytes E2 80 A8 are the UTF-8 form of U+2028, a line separator that older JavaScript
    // engines do not accept raw in a string literal.
    p.title = "it's\na </script> \r\xE2\x80\xA8 & \"q\"";
    const std::string page = p.render();
    EXPECT_NE(page.find("aria-label=\"it&#39;s\na &lt;/script&gt; \r\xE2\x80\xA8 &amp; &quot;q&quot;\""),
              std::string::npos);
    // The script string is single-quoted, so the double quotes and the ampersand stay as they are,
    // while line breaks must be escaped to keep the literal on one line.
    EXPECT_NE(page.find("ttl='it\\'s\\na \\u003c/script> \\r\\u2028 & \"q\"';"), std::string::npos);
    // Only the scripts' own ends: the kit section's and the page's.
    const std::string section = ticks_section(page);
    const std::size_t own = page.find(section);
    ASSERT_FALSE(section.empty());
    ASSERT_NE(own, std::string::npos);
    EXPECT_EQ(page.find("</script>"), own + section.size() - 9);
    EXPECT_EQ(page.find("</script>", own + section.size()), page.rfind("</script>"));

    // Only the accessible label falls back to "3D chart"; the title variable in the script stays
    // empty.
    Page untitled;
    untitled.title = "";
    const std::string plain = untitled.render();
    EXPECT_NE(plain.find("aria-label=\"3D chart\""), std::string::npos);
    EXPECT_NE(plain.find(",ttl='';"), std::string::npos);
}

TEST(Render3d, ConsecutivePagesTakeConsecutiveIds) {
    Page p;
    const std::string a = id_of(p.render());
    const std::string b = id_of(p.render());
    EXPECT_EQ(std::stoul(b.substr(3)), std::stoul(a.substr(3)) + 1);
}

TEST(Render3d, PageCounterWraps) {
    // exchange puts in the largest 32-bit value and returns the old one, which is stored back at
    // the end so that later tests continue from the earlier count.
    const std::uint32_t saved = tarn::js_3d::ID3D.exchange(4294967295u);
    Page p;
    EXPECT_EQ(id_of(p.render()), "c3d4294967295");
    EXPECT_EQ(id_of(p.render()), "c3d0");
    tarn::js_3d::ID3D.store(saved);
}

}  // namespace

namespace {

// Page edits elsewhere find these texts in every 3D page.
TEST(Render3d, CarriesTheTextsPageEditsLookFor) {
    Page p;
    p.labels = {"a"};
    const std::string page = p.render();
    // Equal results from both ends rule out a second occurrence, so an edit that searches for the
    // text cannot hit the wrong place. The presence of the yaw text is checked separately below.
    for (std::string_view text : {"var yaw=0.785,pitch=0.6,zoom=1.0,TAU=6.2832,fov=0.8;", ",Z=[", "</button></div>",
                                  "var CL=[", "var PAL=[", "class=\"c3w\""})
        EXPECT_EQ(page.find(text), page.rfind(text)) << text;
    EXPECT_NE(page.find("var yaw=0.785,pitch=0.6,zoom=1.0,TAU=6.2832,fov=0.8;"), std::string::npos);
}

// The theme may only insert rules directly before the first "</style>". The page is therefore
// compared in three parts: unchanged before that point, unchanged from it on, and the added text
// between them. The theme "none" returns the page as it was.
TEST(Render3d, ChartThemeStylesTheContainerAndCanvas) {
    const std::string page = Page{}.render();
    const std::string themed = tarn::theme::apply_chart_theme(page, "deluxe");
    const std::size_t style_end = page.find("</style>");
    EXPECT_EQ(themed.substr(0, style_end), page.substr(0, style_end));
    EXPECT_EQ(themed.substr(themed.find("</style>")), page.substr(style_end));
    const std::string added = themed.substr(style_end, themed.find("</style>") - style_end);
    EXPECT_EQ(added.rfind("body{}.c3w{box-shadow:", 0), 0u) << added;
    EXPECT_NE(added.find("!important}.c3w canvas{filter:"), std::string::npos);
    EXPECT_EQ(tarn::theme::apply_chart_theme(page, "none"), page);
}

}  // namespace
