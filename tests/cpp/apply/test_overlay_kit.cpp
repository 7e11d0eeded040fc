#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "services/plot/apply/overlay_kit.h"
#include "services/plot/apply/titles.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/html/plot_box_kit.h"
#include "support/page_probe.h"

namespace {

using namespace tarn::apply::overlay;

TEST(OverlayKit, ConfigForms) {
    EXPECT_EQ(Config(true).num("v", 3.0).text("c", "#ef4444").opt_text("lbl", std::nullopt).done(),
              "{\"v\":3,\"c\":\"#ef4444\",\"lbl\":null}");
    EXPECT_EQ(Config(false).raw("vs", "[5]").text("c", "a\"</script>").opt_text("ls", "x").done(),
              "{vs:[5],c:\"a\\\"\\u003c/script>\",ls:\"x\"}");
    EXPECT_EQ(Config(true).count("w", 18446744073709551615ULL).done(), "{\"w\":18446744073709551615}");
    EXPECT_EQ(Config(false).done(), "{}");
}

TEST(OverlayKit, NumberForms) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"},          {0.12, "0.12"},
        {1e-7, "0.0000001"}, {-0.0, "-0"},
        {NAN, "NaN"},        {INF, "inf"},
        {-INF, "-inf"},      {1e21, "1000000000000000000000"},
        {-2.5, "-2.5"},      {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(Config(true).num("v", v).done(), std::string("{\"v\":") + text + "}");
}

TEST(OverlayKit, Clamps) {
    EXPECT_EQ(clamp_unit(1.5), 1);
    EXPECT_EQ(clamp_unit(-0.2), 0);
    EXPECT_EQ(clamp_unit(0.12), 0.12);
    EXPECT_TRUE(std::isnan(clamp_unit(NAN)));
    EXPECT_EQ(clamp_percent(120), 100);
    EXPECT_EQ(clamp_percent(-5), 0);
    EXPECT_EQ(clamp_percent(95), 95);
    EXPECT_TRUE(std::isnan(clamp_percent(NAN)));
}

TEST(OverlayKit, AScriptTakesOnlyTheHelpersItNames) {
    const std::string script = page_script("demo", "append(el('g',{}));");
    // The target and the helpers come from the kit, once the configuration
    // is there; a page with no target runs nothing more.
    EXPECT_EQ(script,
              "(function(){var C=window.__tw_demo__;if(!C)return;var O=window.__twKit__;O=O&&O.overlay&&O.overlay();"
              "if(!O)return;var S=O.S,el=O.el,append=O.append;\nappend(el('g',{}));\n})();");
    // A property of the same name is no call of the helper, and a function
    // the steps declare themselves is theirs.
    const std::string own = page_function("I", "function num(t){return 1;}x.plotRect=marks(num(I));");
    EXPECT_NE(own.find("var S=O.S,marks=O.marks;"), std::string::npos);
    EXPECT_EQ(own.find("num=O."), std::string::npos);
    EXPECT_EQ(own.find("plotRect=O."), std::string::npos);
}

TEST(OverlayKit, StepsOnThePlotRunOnlyWhereThePictureCarriesIt) {
    // Steps that name the plot rectangle stop on a picture without one; a
    // note placed by its point alone, or a property of that name, does not.
    EXPECT_EQ(page_script("demo", "var R=plotRect();append(el('g',{y:R.t}));"),
              "(function(){var C=window.__tw_demo__;if(!C)return;var O=window.__twKit__;O=O&&O.overlay&&O.overlay();"
              "if(!O)return;var S=O.S,plotRect=O.plotRect,el=O.el,append=O.append;if(!plotRect())return;\n"
              "var R=plotRect();append(el('g',{y:R.t}));\n})();");
    EXPECT_EQ(page_script("demo", "append(el('g',{y:plotTop()}));").find("if(!plotRect())"), std::string::npos);
    EXPECT_EQ(page_function("I", "x.plotRect=1;").find("if(!plotRect())"), std::string::npos);
}

TEST(OverlayKit, EveryDocumentTakesTheKitOnce) {
    // The picture kit's ink goes in with the kit: the labels are inked by it.
    const std::string ink(tarn::hover::picture_ink().text);
    const std::string kit_element(kit().text);
    EXPECT_EQ(add("<html><body><svg></svg></body></html>", "demo", "{\"c\":1}", "X"),
              "<html><body><svg></svg>" + ink + kit_element + "<script>window.__tw_demo__={\"c\":1};X</script></body></html>");
    EXPECT_EQ(add("<svg></svg>", "demo", "{}", "X"), "<svg></svg>");
    // A chain of overlays over a page of one frame: the frame and the page
    // each hold the kit once, before their first overlay.
    std::string page = "<body><iframe srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></iframe></body>";
    page = add(std::move(page), "a", "{}", "X");
    page = put(std::move(page), "<script>Y</script>");
    page = add(std::move(page), "b", "{}", "Z");
    EXPECT_EQ(tarn_test::count(page, kit().mark), 2u);
    EXPECT_EQ(tarn_test::count(page, "/*tw-picture-kit:ink*/"), 2u);
    const std::size_t frame_end = page.find("</iframe>");
    EXPECT_LT(page.find(kit().mark), page.find("window.__tw_a__"));
    EXPECT_LT(page.find(kit().mark, frame_end), page.find("window.__tw_a__", frame_end));
    EXPECT_NE(page.find("&lt;script&gt;window.__tw_b__={};Z&lt;/script&gt;&lt;/body&gt;"), std::string::npos);
    EXPECT_NE(page.find("<script>window.__tw_b__={};Z</script></body>"), std::string::npos);
    // A page whose own script already holds the kit takes none (only the ink
    // and the plot box it lacks).
    const std::string box(tarn::hover::plot_box_kit().text);
    const std::string held = "<body><script>" + std::string(kit().mark) + "</script></body>";
    EXPECT_EQ(add(held, "c", "{}", "W"), "<body><script>" + std::string(kit().mark) + "</script>" + ink + box +
                                             "<script>window.__tw_c__={};W</script></body>");
}

// A page held as text whose overlay kit an older version wrote: the kit's
// mark and script, the ink, but no plot box section, which that kit reads the
// box through.
constexpr std::string_view OLDER_KIT =
    "<script>/*tw-overlay-kit*/\n(function(){var K=window.__twKit__=window.__twKit__||{};if(K.overlay)return;"
    "K.overlay=function(){var S=document.querySelector('svg');return S&&{S:S,plotRect:function(){"
    "return K.twPlotBox?K.twPlotBox(S):null;}};};})();</script>";

std::string older_page(std::string_view frame = {}) {
    return "<html><head></head><body><svg data-tw=\"50,20,400,200\"></svg>" + std::string(OLDER_KIT) +
           std::string(tarn::hover::picture_ink().text) + std::string(frame) + "</body></html>";
}

TEST(OverlayKit, AnOlderKitOnAPageHeldAsTextTakesThePlotBoxOnce) {
    const std::string box(tarn::hover::plot_box_kit().text);
    const std::string_view box_mark = "/*tw-picture-kit:box*/";
    // The box goes in before the first overlay, beside the kit that is there;
    // no second kit, and a second overlay takes nothing but its own script.
    std::string page = add(older_page(), "a", "{}", "X");
    EXPECT_EQ(page, "<html><head></head><body><svg data-tw=\"50,20,400,200\"></svg>" + std::string(OLDER_KIT) +
                        std::string(tarn::hover::picture_ink().text) + box +
                        "<script>window.__tw_a__={};X</script></body></html>");
    page = add(std::move(page), "b", "{}", "Y");
    EXPECT_EQ(tarn_test::count(page, box_mark), 1u);
    EXPECT_EQ(tarn_test::count(page, kit().mark), 1u);
    EXPECT_NE(page.find("<script>window.__tw_a__={};X</script><script>window.__tw_b__={};Y</script></body>"),
              std::string::npos);

    // A page that holds the box already (in its head, as every built page
    // does) takes none.
    std::string built = older_page();
    built.replace(built.find("</head>"), 0, box);
    EXPECT_EQ(tarn_test::count(add(built, "c", "{}", "Z"), box_mark), 1u);

    // Each document is judged alone: the page, which holds the older kit,
    // takes the box only; its frame, which holds nothing, the whole kit with
    // the box; each once over a chain of overlays.
    page = older_page("<iframe srcdoc=\"&lt;body&gt;&lt;svg&gt;&lt;/svg&gt;&lt;/body&gt;\"></iframe>");
    for (const char* feature : {"a", "b", "c"}) page = add(std::move(page), feature, "{}", "W");
    const std::size_t frame_at = page.find("srcdoc=\""), frame_end = page.find('"', frame_at + 8);
    const std::string own = page.substr(0, frame_at) + page.substr(frame_end);
    const std::string frame = page.substr(frame_at, frame_end - frame_at);
    EXPECT_EQ(tarn_test::count(own, box_mark), 1u);
    EXPECT_EQ(tarn_test::count(own, kit().mark), 1u);
    EXPECT_EQ(tarn_test::count(own, OLDER_KIT), 1u);
    EXPECT_EQ(tarn_test::count(frame, box_mark), 1u);
    EXPECT_EQ(tarn_test::count(frame, kit().mark), 1u);
    EXPECT_EQ(tarn_test::count(frame, "window.__tw_c__"), 1u);
    EXPECT_LT(own.find(box_mark), own.find("window.__tw_a__"));
}

TEST(OverlayKit, TheHeadersSectionsComeWithTheKitOnce) {
    // The kit brings the picture kit's sections of the title's band along; a
    // page that has them from a subtitle takes only the kit, and a subtitle
    // after an overlay takes only its own code: one copy of each, either way.
    const std::string page =
        "<html><head></head><body><svg data-tw=\"60,40,600,300\"><text class=\"tw-ttl\">T</text></svg></body></html>";
    for (const std::string& out : {add(tarn::apply::apply_subtitle(page, "S"), "demo", "{}", "X"),
                                   tarn::apply::apply_subtitle(add(page, "demo", "{}", "X"), "S")}) {
        for (const char* mark : {"/*tw-picture-kit:picture*/", "/*tw-picture-kit:header*/",
                                 "/*tw-picture-kit:clear*/", "/*tw-picture-kit:ink*/", "/*tw-overlay-kit*/",
                                 "/*tw-picture-kit:subtitle*/"})
            EXPECT_EQ(tarn_test::count(out, mark), 1u) << mark;
        EXPECT_EQ(tarn_test::handed_out(out, "twClearHeader"), 1u);  // handed out by one copy of the band
    }
}

}  // namespace
