// The joint plot: panel requests, cells and the composed page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/json.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/joint/basic.h"
#include "services/plot/statistical/joint/common.h"
#include "services/plot/statistical/joint/variant.h"
#include "support/page_probe.h"

namespace joint = tarn::joint;
namespace json = tarn::json;
using tarn_test::count;

namespace {

// Goes through the same entry as a real request, from raw text to finished page, so parsing
// failures are covered too.
std::string page(std::string_view request) { return tarn::html::page_text(&joint::basic::build, request); }

// For literals known to hold a JSON object: the parse result is used without a check.
json::Object object(std::string_view text) { return json::parse(text)->as_object(); }

TEST(JointRead, AxisValues) {
    struct Case {
        std::string request;
        std::vector<double> xs;
    };
    // The first key wins if it holds an array. Anything else under it, such as the text "no",
    // sends the search on to the second key.
    const std::vector<Case> cases = {
        {R"({"x":[1,2.5,3]})", {1, 2.5, 3}},
        {R"({"x_values":[4,5]})", {4, 5}},
        {R"({"x":"no","x_values":[4,5]})", {4, 5}},
        // The first array found counts, even without a number in it.
        {R"({"x":["a","b"],"x_values":[1,2]})", {}},
        // A missing value reads as 0; texts and booleans are passed over.
        {R"({"x":[1,"a",null,true,2]})", {1, 0, 2}},
        {R"({})", {}},
    };
    // The request is streamed into the message, since a failure inside a loop would not otherwise
    // tell which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(joint::common::axis_values(object(c.request), "x", "x_values"), c.xs) << c.request;
}

TEST(JointRead, LegacyNames) {
    EXPECT_EQ(joint::variant::resolve_legacy_panel("rug"), "scatter");
    EXPECT_EQ(joint::variant::resolve_legacy_panel("histogram2d"), "hexbin");
    EXPECT_EQ(joint::variant::resolve_legacy_panel("kde_smooth"), "kde");
    // A current name is not a legacy word, so the answer is empty and not the name itself.
    EXPECT_FALSE(joint::variant::resolve_legacy_panel("hexbin"));
    EXPECT_TRUE(joint::variant::is_kde_legacy("layered_bivariate"));
    // This asks about the old spellings only, so the present name "kde" gives false.
    EXPECT_FALSE(joint::variant::is_kde_legacy("kde"));
    EXPECT_EQ(joint::JointVariant::keys_and_aliases().size(), 6u);
    EXPECT_EQ(joint::JointVariant::default_key(), "basic");
}

// The centre gets the caller's panel variant, never the request's own: with nullopt the "hexbin"
// disappears and no variant key is written. The title is blanked, since the outer page shows it.
// Keys the joint plot does not know, such as zeta, pass through.
TEST(JointPanels, CentreRequest) {
    // Own keys dropped, x numbers as values (floats), centre size, keys in byte order.
    EXPECT_EQ(
        joint::common::centre_request(object(R"({"x":[1,2,3],"marginal":"kde","panel_variant":"",)"
                                             R"("marginal_variant":"a","variant":"hexbin","title":"T","zeta":1})"),
                                      std::nullopt, {1, 2, 3}, 624, 624),
        R"({"height":624,"title":"","values":[1.0,2.0,3.0],"width":624,"x":[1,2,3],"zeta":1})");
    // A request's own values stay; a panel variant is set.
    EXPECT_EQ(joint::common::centre_request(object(R"({"values":[7],"x":[1]})"), "contour", {1}, 200, 300),
              R"({"height":300,"title":"","values":[7],"variant":"contour","width":200,"x":[1]})");
}

TEST(JointPanels, MarginalRequest) {
    // Chosen for the sizes list, which takes the absolute value and holds it within 1 to 60: 0 and
    // -0.5 give 1, -75 gives 60, and 3 stays 3.
    const std::vector<double> values{0, -0.5, -75, 3};
    // One request carries the same numbers under several keys (values, x, y, series), so that
    // panels of different families each find the one they read. The empty variant is left out of
    // the request altogether.
    EXPECT_EQ(joint::common::region_request("", values, 200, "", json::Value(json::Array{}), 24, json::Value()),
              R"({"bins":24,"categories":["Series","Series","Series","Series"],"color_hex":null,"colorscale":"",)"
              R"("height":130,"labels":["1","2","3","4"],"palette":[],"series":[[0.0,-0.5,-75.0,3.0]],)"
              R"("sizes":[1.0,1.0,60.0,3.0],"title":"","values":[0.0,-0.5,-75.0,3.0],"width":200,)"
              R"("words":["1","2","3","4"],"x":[0.0,-0.5,-75.0,3.0],"y":[0.0,-0.5,-75.0,3.0]})");
    EXPECT_NE(joint::common::region_request("step", values, 1, "x", json::Value(), -3, json::Value(5.0))
                  .find(R"("variant":"step")"),
              std::string::npos);
}

TEST(JointPanels, CellEscapesItsPage) {
    // The panel's page sits inside a double-quoted attribute, so its quotes and ampersands must be
    // escaped exactly once. The browser undoes one layer when it loads the frame.
    EXPECT_EQ(joint::common::cell_iframe(10, 20, "<p a=\"1\">&'</p>"),
              "<iframe style=\"width:10px;height:20px;border:0;background:transparent;display:block\" "
              "loading=\"lazy\" srcdoc=\"&lt;p a=&quot;1&quot;&gt;&amp;&#39;&lt;/p&gt;\"></iframe>");
}

TEST(JointBuild, NoPage) {
    // The first four are not JSON objects. The others name a variant the entry refuses: even
    // "basic" gives no page, although a request without any variant draws. Capitals count, so
    // "Hexbin" is refused as well.
    for (std::string_view request : {"[1,2]", "not json", "\"x\"", "", R"({"variant":"basic"})",
                                     R"({"variant":"nothing"})", R"({"variant":"Hexbin"})"}) {
        EXPECT_EQ(page(request), "") << request;
    }
}

TEST(JointBuild, EmptyObjectDrawsTheDefaults) {
    const std::string p = page("{}");
    // The tracks take 624 + 130 = 754 in each direction, and the remaining 38 lie outside them.
    EXPECT_NE(p.find(R"(<meta name="tw-content-size" content="792x792">)"), std::string::npos);
    EXPECT_NE(p.find("grid-template-columns:624px 130px;grid-template-rows:130px 624px"), std::string::npos);
    // Without a title there is no heading element at all, not an empty one.
    EXPECT_EQ(p.find("<p class=\"tw-joint-title"), std::string::npos);
    // One frame each for the centre, the top margin and the right margin.
    EXPECT_EQ(count(p, "<iframe "), 3u);
    // The right panel is rendered lying down, 624 by 130, inside an upright box of 130 by 624. The
    // box clips whatever sticks out.
    EXPECT_NE(
        p.find(
            "<div style=\"width:130px;height:624px;overflow:hidden;position:relative\"><iframe style=\"width:624px;height:130px;"),
        std::string::npos);
    // The panels' scripts are escaped inside their frames, so a raw tag could only come from the
    // outer page.
    EXPECT_EQ(p.find("<script"), std::string::npos);
}

TEST(JointBuild, SizesAndMargins) {
    struct Case {
        std::string request;
        // The centre track, then the right margin, as they stand in the grid's column list.
        std::string size;
        std::size_t frames;
    };
    // The centre is the width less 136, but at least 200: 900 gives 764, while 300 would give 164
    // and is raised to 200. 900.5 counts as 901. A width given as text is ignored and the default
    // of 624 stays. The smallest integer must end at 200 too, without wrapping round.
    const std::vector<Case> cases = {
        {R"({"width":300})", "200px 130px", 3},
        {R"({"width":900.0})", "764px 130px", 3},
        {R"({"width":900.5})", "765px 130px", 3},
        {R"({"width":"900"})", "624px 130px", 3},
        {R"({"width":-9223372036854775808})", "200px 130px", 3},
        {R"({"width":9223372036854775807})", "9223372036854775671px 130px", 3},
        {R"({"marginal":"none"})", "624px 130px", 1},
        {R"({"marginal":""})", "624px 130px", 1},
        {R"({"marginal":"NONE"})", "624px 130px", 3},
    };
    for (const Case& c : cases) {
        const std::string p = page(c.request);
        // Only the start of the track list is matched, so the rows are not checked here.
        EXPECT_NE(p.find("grid-template-columns:" + c.size), std::string::npos) << c.request;
        EXPECT_EQ(count(p, "<iframe "), c.frames) << c.request;
    }
    // Unknown marginal families leave their frames empty.
    EXPECT_EQ(count(page(R"({"marginal":"NONE","x":[1,2],"y":[3,4]})"), "srcdoc=\"\""), 2u);
    // The content width adds 168 to the centre width, which would pass the largest 64-bit integer.
    // It stops at that limit and does not turn negative.
    EXPECT_NE(page(R"({"width":9223372036854775807})").find("content=\"9223372036854775807x792\""), std::string::npos);
}

TEST(JointBuild, TitleEscapedAndHeading) {
    // Holds all five characters that HTML escapes, and the same text has to come out right in two
    // places.
    const std::string p = page(R"({"title":"A & <b>\"'","x":[1,2],"y":[3,4]})");
    EXPECT_NE(p.find("<title>A &amp; &lt;b&gt;&quot;&#39;</title>"), std::string::npos);
    EXPECT_NE(p.find("<p class=\"tw-joint-title tw-ttl\">A &amp; &lt;b&gt;&quot;&#39;</p>"), std::string::npos);
    // The heading adds 27 to the height: 792 + 27 = 819. The width does not change.
    EXPECT_NE(p.find("content=\"792x819\""), std::string::npos);
    EXPECT_EQ(p.find("</script>"), std::string::npos);
}

TEST(JointBuild, CentreFamiliesAndTheRightPanelTurned) {
    // "histogram2d" is a legacy word for hexbin, so this also checks that the translation reaches
    // the drawn page.
    const std::string hex = page(R"({"variant":"histogram2d","x":[1,2,3],"y":[2,1,3]})");
    EXPECT_NE(hex.find("twhb"), std::string::npos);  // a hexbin centre
    // The right panel's texts are turned back upright.
    EXPECT_NE(hex.find("transform:rotate(90deg) !important}&lt;/style&gt;&lt;/head&gt;"), std::string::npos);
    // These two check only that a page comes out: a scatter centre with bar margins, and a legacy
    // density word.
    EXPECT_NE(page(R"({"variant":"scatter","marginal":"bar","x":[1,2],"y":[2,1]})"), "");
    EXPECT_NE(page(R"({"variant":"kde_smooth","x":[1,2,3],"y":[2,1,3]})"), "");
}

TEST(JointBuild, NestingThroughJointWordsEnds) {
    // The centre is itself a joint page here, drawn inside the outer one.
    const std::string once = page(R"({"variant":"joint","x":[1,2],"y":[1,2]})");
    // The raw quote in the search text matches the outer grid only. The inner grid's quote has
    // become &quot; by then.
    EXPECT_EQ(count(once, "tw-joint-grid\""), 1u);  // the inner page sits escaped in a frame
    EXPECT_NE(once.find("tw-joint-grid&quot;"), std::string::npos);
    // panel_variant asks for one more level. centre_request drops that key on the way in, so the
    // inner page has none to pass on and the nesting stops.
    const std::string twice = page(R"({"variant":"joint","panel_variant":"joint","x":[1,2],"y":[1,2]})");
    // Two layers of frames escape the quote twice: first to &quot;, then its ampersand to
    // &amp;quot;.
    EXPECT_NE(twice.find("tw-joint-grid&amp;quot;"), std::string::npos);
}

}  // namespace
