// The layout methods' page steps: the picture kit goes into each document once
// whatever the chain, and a step reaches the documents its row names.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "services/plot/apply/axes.h"
#include "services/plot/apply/inject.h"
#include "services/plot/apply/layout.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/apply/titles.h"
#include "services/plot/html/page_edit.h"
#include "support/page_probe.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE =
    "<html><head></head><body><svg data-tw=\"60,40,600,300\"><text x=\"1\" class=\"tw-ttl\">Old</text>"
    "<rect data-idx=\"0\" data-v=\"3\"/></svg></body></html>";
// A page of two frames, each a chart page of its own.
constexpr std::string_view FRAMED =
    "<html><head></head><body><iframe srcdoc=\"&lt;html&gt;&lt;head&gt;&lt;/head&gt;&lt;body&gt;&lt;svg&gt;"
    "&lt;/svg&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe><iframe srcdoc=\"&lt;html&gt;&lt;head&gt;&lt;/head&gt;"
    "&lt;body&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe></body></html>";

using tarn_test::count;

TEST(PageSteps, AChainOfMethodsCarriesOneKit) {
    std::string page(PAGE);
    page = apply_set_margin(std::move(page), 20);
    page = apply_bar_gap(std::move(page), 0.3);
    page = apply_flip(std::move(page));
    page = apply_legend(std::move(page), "bottom");
    page = apply_subtitle(std::move(page), "sub");
    page = apply_title(std::move(page), "New");
    for (const char* section : {"labels*/", "picture*/", "bars*/", "margin*/", "bar_gap*/", "flip*/", "legend*/"})
        EXPECT_EQ(count(page, std::string(PICTURE_KIT_MARK) + section), 1u) << section;
    // The kit stands before every step, each step's script once.
    const std::size_t kit = page.find(PICTURE_KIT_MARK);
    for (const char* step : {"window.__tw_margin_px__=20;", "window.__twfl__=1;", "window.__tw_legend_pos__=\"bottom\"",
                             "window.__tw_subtitle__=\"sub\"", "window.__tw_title_fit__="}) {
        EXPECT_EQ(count(page, step), 1u) << step;
        EXPECT_LT(kit, page.find(step)) << step;
    }
    // The page grew by the kit and the steps' own scripts, no copy of a helper.
    // (each helper is handed out once: `twX:` in the kit's list).
    EXPECT_EQ(tarn_test::handed_out(page, "twPlotBox"), 1u);
    EXPECT_EQ(tarn_test::handed_out(page, "twOpenBand"), 1u);
}

TEST(PageSteps, AMethodCalledAgainAddsOnlyItsSettingsAndACall) {
    // The method's code stands in the kit from its first call on; a later
    // call, of it or of a method sharing its code, writes one short script.
    struct Case {
        std::string once, twice;
        std::string script;
    };
    const std::string legend = apply_legend(std::string(PAGE), "top");
    const std::string gapped = apply_bar_gap(std::string(PAGE), 0.3);
    const Case cases[] = {
        {legend, apply_legend(legend, "left"), step_script(Step::Legend, {{"window.__tw_legend_pos__", "\"left\""}})},
        {gapped, apply_bar_gap(gapped, 0.5), step_script(Step::BarGap, {{"window.__tw_bar_gap__", "0.5000"}})},
        {apply_flip(gapped), apply_flip(apply_flip(gapped)), step_script(Step::Flip)},
    };
    for (const Case& c : cases) {
        std::string expected = c.once;
        expected.insert(expected.rfind("</body>"), c.script);
        EXPECT_EQ(c.twice, expected) << c.script;
    }
    // A page holds the code of the methods called on it, each once: the
    // margin brings the bar gap's along.
    struct Held {
        std::string page;
        const char* section;
        std::size_t times;
    };
    const std::string margined = apply_bar_gap(apply_set_margin(std::string(PAGE), 20), 0.4);
    const Held held[] = {
        {margined, "margin*/", 1}, {margined, "bar_gap*/", 1}, {margined, "flip*/", 0}, {margined, "legend*/", 0},
        {legend, "legend*/", 1},   {legend, "bar_gap*/", 0},
    };
    for (const Held& h : held) EXPECT_EQ(count(h.page, std::string(PICTURE_KIT_MARK) + h.section), h.times) << h.section;
}

TEST(PageSteps, EachDocumentTakesTheKitOnce) {
    // A step of every document: each frame and the page itself take the kit
    // once, also when the step comes again.
    const std::string twice = apply_legend(apply_legend(std::string(FRAMED), "top"), "left");
    EXPECT_EQ(count(twice, "/*tw-picture-kit:picture*/"), 3u);
    EXPECT_EQ(count(twice, "window.__tw_legend_pos__=&quot;left&quot;"), 2u);
    // A step of the page's own document leaves the frames without it.
    const std::string flipped = apply_flip(std::string(FRAMED));
    EXPECT_EQ(count(flipped, "/*tw-picture-kit:bars*/"), 1u);
    EXPECT_EQ(flipped.substr(0, flipped.find("<script>")), FRAMED.substr(0, FRAMED.find("</body>")));
}

TEST(PageSteps, AKitACallerInsertedIsNotSentAgain) {
    // The caller's own script holds the kit (copied from a page) and defines
    // a name of its own like the kit's.
    std::string kit;
    for (const tarn::hover::OncePiece& section : picture_kit()) kit += section.text;
    const std::string own = apply_inject_js(std::string(PAGE), kit + "function twPlotBox(){return null;}");
    const std::string page = apply_bar_gap(own, 0.2);
    for (const tarn::hover::OncePiece& section : picture_kit()) EXPECT_EQ(count(page, section.mark), 1u);
    EXPECT_NE(page.find("window.__tw_bar_gap__=0.2000;"), std::string::npos);
}

TEST(PageSteps, ATitleIsFittedOnceWhateverItsSize) {
    // One fitting reads the size the page's styles give: a later size, or a
    // size before a new text, adds none.
    const std::string page = apply_title_size(apply_title_size(apply_title(std::string(PAGE), "New"), 20), 30);
    EXPECT_EQ(count(page, "/*tw-title-fit*/"), 1u);
    EXPECT_EQ(count(page, "/*tw-picture-kit:picture*/"), 1u);
    EXPECT_EQ(count(apply_title_size(std::string(FRAMED), 20), "/*tw-title-fit*/"), 3u);
}

TEST(PageSteps, ASecondTitleChangesOnlyItsText) {
    const std::string once = apply_title(std::string(PAGE), "First");
    const std::string twice = apply_title(once, "Second");
    std::string expected = once;
    expected.replace(expected.find(">First<") + 1, 5, "Second");
    EXPECT_EQ(twice, expected);
    // After a subtitle and a legend, too.
    const std::string chained = apply_legend(apply_subtitle(once, "sub"), "top");
    std::string chained_expected = chained;
    chained_expected.replace(chained_expected.find(">First<") + 1, 5, "Second");
    EXPECT_EQ(apply_title(chained, "Second"), chained_expected);
}

TEST(PageSteps, OwnHeadRulesStayOutOfFrames) {
    for (const std::string& page : {apply_scale(std::string(FRAMED), 2.0), apply_set_padding(std::string(FRAMED), 8)}) {
        EXPECT_EQ(count(page, "html{overflow:auto!important}"), 1u) << page;
        EXPECT_LT(page.find("html{overflow:auto!important}"), page.find("<iframe")) << page;
    }
}

TEST(PageSteps, ALegendLetsOnlyThePagesOwnWindowScroll) {
    // The rule stands once in the page's own head, whatever the chain; the
    // script takes it off while it fits the legend and puts it back however
    // it ends. A page of frames, or one whose first picture is not its card's
    // (a dashboard's layer), keeps its window as built.
    constexpr std::string_view RULE = "html.tw-scrolls{overflow:auto!important}";
    constexpr std::string_view CARDS =
        "<html><head></head><body><div id=\"twp1\"><svg></svg></div><div><svg></svg></div></body></html>";
    constexpr std::string_view LAYER =
        "<html><head></head><body><div><svg></svg></div><div id=\"twp1\"><svg></svg></div></body></html>";
    struct Case {
        std::string page;
        std::size_t rules;
    };
    const Case cases[] = {
        {apply_legend(std::string(PAGE), "left"), 1},
        {apply_legend(apply_legend(std::string(PAGE), "top"), "bottom"), 1},
        {apply_legend(std::string(CARDS), "right"), 1},
        {apply_legend(std::string(LAYER), "right"), 0},
        {apply_legend(std::string(FRAMED), "top"), 0},
        {apply_legend(std::string(PAGE), "none"), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(count(c.page, RULE), c.rules) << c.page;
        if (c.rules) {
            EXPECT_LT(c.page.find(RULE), c.page.find("</head>")) << c.page;
        }
    }
    const std::string script = step_script(Step::Legend);
    EXPECT_LT(script.find("window.__twleg__=1;document.documentElement.classList.remove('tw-scrolls');try{"),
              script.find("}finally{"));
    EXPECT_NE(script.find("}finally{document.documentElement.classList.add('tw-scrolls')}}</script>"),
              std::string::npos);
}

TEST(PageSteps, OwnTextLeavesEmbeddedDocumentsOut) {
    struct Case {
        const char* document;
        bool holds;
    };
    const Case cases[] = {
        {"<body>MARK</body>", true},
        {"<iframe srcdoc=\"MARK\"></iframe>", false},
        {"<iframe srcdoc=\"x\"></iframe>MARK", true},
        {"MARK<iframe srcdoc=\"x\"></iframe>", true},
        {"<iframe srcdoc=\"unclosed MARK", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tarn::hover::own_text_holds(c.document, "MARK"), c.holds) << c.document;
}

}  // namespace
