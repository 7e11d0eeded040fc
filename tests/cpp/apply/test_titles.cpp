#include <gtest/gtest.h>

#include <string>

#include "services/plot/apply/titles.h"
#include "support/page_probe.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view WITH_TITLE =
    "<html><head></head><body><svg data-tw=\"60,40,600,300\"><text x=\"1\" class=\"tw-ttl\">Old</text></svg></body>"
    "</html>";
constexpr std::string_view BARE = "<html><head></head><body><svg data-tw=\"50,36,700,360\"><g/></svg></body></html>";

std::string head_block(const std::string& page) {
    const std::size_t a = page.find("<style>");
    const std::size_t b = page.find("</style>");
    return a == std::string::npos ? std::string() : page.substr(a + 7, b - a - 7);
}

// The text before the page's first script (a changed title's fitting script).
std::string before_script(const std::string& page) { return page.substr(0, page.find("<script>")); }

TEST(Titles, RewritesOrAddsTextElements) {
    const std::string renamed = apply_title(std::string(WITH_TITLE), "A & B");
    EXPECT_EQ(before_script(renamed),
              "<html><head></head><body><svg data-tw=\"60,40,600,300\"><text x=\"1\" class=\"tw-ttl\">A &amp; B</text>"
              "</svg>");
    // The fitting script knows the text as drawn, once; the same text changes nothing.
    EXPECT_NE(renamed.find("window.__tw_title_fit__=window.__tw_title_fit__||{\"drawn\":\"Old\"};"), std::string::npos);
    EXPECT_TRUE(renamed.ends_with("</script></body></html>"));
    EXPECT_EQ(apply_title(std::string(WITH_TITLE), "Old"), WITH_TITLE);
    EXPECT_NE(apply_title(std::string(BARE), "New").find("{\"added\":true}"), std::string::npos);
    const std::string added = apply_title("<svg data-tw=\"60,40,600,300\"></svg>", "T");
    EXPECT_EQ(added,
              "<svg data-tw=\"60,40,600,300\"><text x=\"360\" y=\"22\" text-anchor=\"middle\" "
              "font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" font-weight=\"700\" "
              "fill=\"#1a202c\" class=\"tw-ttl\">T</text></svg>");
    EXPECT_EQ(apply_title(added, "U"), std::string(added).replace(added.find(">T<") + 1, 1, "U"));
    EXPECT_EQ(apply_title("<svg><g/></svg>", "T"), "<svg><g/></svg>");
    EXPECT_NE(apply_x_label(std::string(BARE), "x").find("<text x=\"400\" y=\"438\" text-anchor=\"middle\""),
              std::string::npos);
    EXPECT_NE(apply_y_label(std::string(BARE), "y")
                  .find("<text x=\"14\" y=\"216\" text-anchor=\"middle\" "
                        "font-family=\"Arial,sans-serif\" font-size=\"10\" "
                        "fill=\"#6b7280\" transform=\"rotate(-90,14,216)\" "
                        "class=\"tw-yl\">y</text>"),
              std::string::npos);
}

// A page whose title step an earlier version wrote (its own fitting, no
// picture kit before it) gets the current step at its end, with the setting
// it was written with; a current step is left byte for byte. A setting whose
// text looks like the end of the setting is read as one string.
TEST(Titles, AnEarlierTitleStepTakesTheCurrentFitting) {
    const std::string current = apply_title(std::string(WITH_TITLE), "New");
    for (const std::string_view drawn : {"Old", "Old\\\"};(function(){"}) {
        std::string older = std::string(WITH_TITLE);
        older.insert(older.find("</body>"), "<script>window.__tw_title_fit__=window.__tw_title_fit__||{\"drawn\":\"" +
                                                std::string(drawn) + "\"};(function(){/*older*/})();</script>");
        older.replace(older.find(">Old<") + 1, 3, "New");
        const std::string renewed = apply_title(older, "Newer");
        EXPECT_EQ(renewed.find("/*older*/"), std::string::npos) << drawn;
        // The current step: its setting, then a call of the fitting the kit holds.
        EXPECT_NE(renewed.find("{\"drawn\":\"" + std::string(drawn) + "\"};window.__twKit__?.steps?.title?.();"),
                  std::string::npos)
            << drawn;
        EXPECT_NE(renewed.find("/*tw-title-fit*/"), std::string::npos) << drawn;
        EXPECT_EQ(renewed.find("__tw_title_fit__=window"), renewed.rfind("__tw_title_fit__=window")) << drawn;
        EXPECT_EQ(apply_title(renewed, "Newest"),
                  std::string(renewed).replace(renewed.find(">Newer<") + 1, 5, "Newest"));
    }
    EXPECT_EQ(apply_title(current, "Newer"), std::string(current).replace(current.find(">New<") + 1, 3, "Newer"));
}

TEST(Titles, WatermarkAndStyleBlocks) {
    const std::pair<double, const char*> ops[] = {
        {1.7, "rgba(148,163,184,1)"}, {-2, "rgba(148,163,184,0)"}, {0.08, "rgba(148,163,184,0.08)"}};
    for (const auto& [op, text] : ops)
        EXPECT_NE(head_block(apply_watermark(std::string(BARE), "w", op)).find(text), std::string::npos);
    EXPECT_NE(apply_watermark(std::string(BARE), "a<b&c", 0.1)
                  .find("<div class=\"tw-watermark\">a&lt;b&amp;c</div>"
                        "</body>"),
              std::string::npos);
    EXPECT_EQ(head_block(apply_title_color(std::string(BARE), "#ffffff")), ".tw-ttl{fill:#ffffff!important}");
    EXPECT_EQ(head_block(apply_title_color(std::string(BARE), "red</style>")),
              ".tw-ttl{fill:red&lt;/style>!important}");
    const std::string sized = apply_title_size(std::string(BARE), 18);
    EXPECT_EQ(head_block(sized), ".tw-ttl{font-size:18px!important}");
    EXPECT_NE(sized.find("<script>window.__twKit__?.steps?.title?.();</script>"), std::string::npos);
    EXPECT_EQ(head_block(apply_no_title(std::string(BARE))), ".tw-ttl{display:none!important}");
}

TEST(Titles, ThreeDimensionalTitleColourGoesToTheConfigurationHook) {
    const std::string page = "<head></head><body><div id=\"v1\" class=\"c3w\"></div></body>";
    const std::string out = apply_title_color(page, "#ffffff");
    EXPECT_EQ(out.find("<style>"), std::string::npos);
    EXPECT_NE(out.find("{\"titleColor\":\"#ffffff\"}"), std::string::npos);
}

TEST(Titles, ScriptTextsStayInsideTheirScript) {
    const std::string text = "q\"\\\n</script>";
    const std::string titled = apply_title(std::string(WITH_TITLE), text);
    const std::string retitled = apply_title(titled.substr(0, titled.find("<script>")) + "</body></html>", "T");
    for (const std::string& out : {apply_subtitle(std::string(BARE), text), apply_caption(std::string(BARE), text),
                                   retitled})
        EXPECT_NE(out.find("\"q\\\"\\\\\\n\\u003c/script>\""), std::string::npos);
}

// A page of frames: the subtitle's script goes into the document of the
// page's title, once: the page itself where it holds its title (a facet or
// joint page's heading), its frames untouched; each frame where the page is
// only their frames (a comparison, stacked or tab page), the page itself
// untouched.
TEST(Titles, SubtitleScriptGoesIntoTheDocumentOfTheTitle) {
    const std::string frame_doc =
        "<iframe srcdoc=\"&lt;html&gt;&lt;head&gt;&lt;/head&gt;&lt;body&gt;&lt;svg&gt;"
        "&lt;text class=&quot;tw-ttl&quot;&gt;T&lt;/text&gt;&lt;/svg&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe>";
    const std::string headed =
        "<html><head></head><body><p class=\"tw-facet-title tw-ttl\">Page</p>" + frame_doc + "</body></html>";
    auto own = [&](const std::string& out) {
        EXPECT_NE(out.find(frame_doc), std::string::npos);
        const std::size_t script = out.find("<script>window.__tw_subtitle__=\"S\";");
        ASSERT_NE(script, std::string::npos);
        EXPECT_GT(script, out.find("</iframe>"));
        EXPECT_EQ(out.find("__tw_subtitle__", script + 1), out.find("__tw_subtitle__", script));
        EXPECT_TRUE(out.ends_with("</script></body></html>"));
    };
    own(apply_subtitle(headed, "S"));
    own(apply_subtitle(tarn::html::Page::of_text(headed), "S").finish());
    own(apply_subtitle(tarn::html::Page(headed, {.frames = true}), "S").finish());

    const std::string framed = "<html><head></head><body>" + frame_doc + frame_doc + "</body></html>";
    auto frames = [&](const std::string& out) {
        // The page's own text after its frames is as it was.
        EXPECT_TRUE(out.ends_with("</iframe></body></html>"));
        EXPECT_EQ(tarn_test::count(out, "&lt;script&gt;window.__tw_subtitle__=&quot;S&quot;;"), 2u);
        EXPECT_EQ(tarn_test::count(out, "/*tw-picture-kit:subtitle*/"), 2u);
        EXPECT_EQ(out.find("<script>"), std::string::npos);
    };
    frames(apply_subtitle(framed, "S"));
    frames(apply_subtitle(tarn::html::Page::of_text(framed), "S").finish());
    frames(apply_subtitle(tarn::html::Page(framed, {.frames = true}), "S").finish());
    EXPECT_EQ(apply_subtitle(std::string("<svg></svg>"), "S"), "<svg></svg>");
}

}  // namespace
