#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "services/plot/apply/overlay_kit.h"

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

TEST(OverlayKit, FragmentLandsBeforeEveryBody) {
    const std::string script = page_script("demo", "append(el('g',{}));");
    EXPECT_EQ(script.rfind("(function(){var C=window.__tw_demo__;if(!C)return;", 0), 0u);
    EXPECT_NE(script.find("function plotRect()"), std::string::npos);
    // The target is taken once the helpers are in scope: the first picture, or
    // the layer the helpers lay over a canvas line.
    const std::string_view tail =
        "\nvar S=document.querySelector('svg')||canvasLayer();if(!S)return;\nappend(el('g',{}));\n})();";
    EXPECT_EQ(script.substr(script.size() - tail.size()), tail);

    EXPECT_EQ(add("<html><body><svg></svg></body></html>", "demo", "{\"c\":1}", "X"),
              "<html><body><svg></svg><script>window.__tw_demo__={\"c\":1};X</script></body></html>");
    EXPECT_EQ(add("<svg></svg>", "demo", "{}", "X"), "<svg></svg>");
    const std::string nested =
        add("<body><iframe srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></iframe></body>", "d", "{}", "X");
    EXPECT_EQ(nested,
              "<body><iframe srcdoc=\"&lt;body&gt;&lt;script&gt;window.__tw_d__={};X&lt;/script&gt;&lt;/"
              "body&gt;\"></iframe><script>window.__tw_d__={};X</script></body>");
}

}  // namespace
