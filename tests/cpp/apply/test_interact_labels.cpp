#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/apply/interact_labels.h"
#include "support/page_probe.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg><text class=\"tw-ttl\">T</text></svg></body></html>";

// The configuration written in front of the inserted script (after the
// picture kit's sections it takes, which a page lacking them takes first).
std::string config_of(const std::string& page) {
    const std::size_t a = page.find("<script>window.");
    if (a == std::string::npos) return {};
    return page.substr(a + 8, page.find(';', a) - a - 8);
}

using tarn_test::count;

TEST(InteractLabels, OffsetAndRotationConfigurations) {
    EXPECT_EQ(config_of(apply_title_offset(std::string(PAGE), 10, -5)), "window.__tw_ttl_off__={dx:10,dy:-5}");
    EXPECT_EQ(config_of(apply_legend_offset(std::string(PAGE), INT64_MIN, 0)),
              "window.__tw_leg_off__={dx:-9223372036854775808,dy:0}");
    EXPECT_EQ(config_of(apply_x_labels_rotation(std::string(PAGE), 45)), "window.__tw_xlrot__=45");
    EXPECT_EQ(config_of(apply_y_labels_rotation(std::string(PAGE), -30)), "window.__tw_ylrot__=-30");
    // Every call adds one more script, inserted in the embedded page as well.
    const std::string twice = apply_title_offset(apply_title_offset(std::string(PAGE), 1, 1), 1, 1);
    EXPECT_EQ(count(twice, "window.__tw_ttl_off__="), 2u);
    const std::string host = "<body><iframe srcdoc=\"<body>x</body>\"></iframe></body>";
    EXPECT_EQ(count(apply_x_labels_rotation(host, 5), "window.__tw_xlrot__=5"), 2u);
    // No </body>: nothing to insert before.
    EXPECT_EQ(apply_x_labels_rotation("<svg></svg>", 5), "<svg></svg>");
}

std::string page_with_data(std::string_view data) {
    return "<script>var a=1;var data=" + std::string(data) + ";\n\nvar rest=2;</script>";
}

TEST(InteractLabels, HoverSlotsMoveImagesIntoOneTable) {
    const std::string slots =
        R"([{"title":"A","image":"x.png"},{"image":"x.png","title":"B"},{"title":"C","image":"y.gif"}])";
    EXPECT_EQ(apply_hover_slots(page_with_data("[]"), slots),
              "<script>var a=1;var data=[{\"imgIdx\":0,\"title\":\"A\"},{\"imgIdx\":0,\"title\":\"B\"},"
              "{\"imgIdx\":1,\"title\":\"C\"}];\nvar _hsImgs=[\"x.png\",\"y.gif\"];\n\nvar rest=2;</script>");
    // A second call replaces the table too.
    const std::string again = apply_hover_slots(apply_hover_slots(page_with_data("[]"), slots), slots);
    EXPECT_EQ(count(again, "var _hsImgs="), 1u);
    EXPECT_EQ(count(again, "var rest=2;"), 1u);
}

TEST(InteractLabels, HoverSlotsData) {
    struct Case {
        std::string_view given, data, images;
    };
    const Case cases[] = {
        // No text image: written as the caller wrote it.
        {R"([ {"b":1, "a":2, "image":null} ])", R"([ {"b":1, "a":2, "image":null} ])", ""},
        // A null image goes when another slot has a text image; members sorted, nested too.
        {R"([{"image":null,"z":{"b":1,"a":2}},{"image":"i"},3,"s"])", R"([{"z":{"a":2,"b":1}},{"imgIdx":0},3,"s"])",
         R"(["i"])"},
        // Not an array: verbatim, with < written so the text cannot end the script.
        {R"({"a":"</script><b>"})", R"({"a":"\u003c/script>\u003cb>"})", ""},
        {R"([{"image":"</script>","html":"<b>"}])", R"([{"html":"\u003cb>","imgIdx":0}])", R"(["\u003c/script>"])"},
    };
    for (const Case& c : cases) {
        HoverData out;
        ASSERT_TRUE(hover_slots_data(c.given, out)) << c.given;
        EXPECT_EQ(out.data, c.data) << c.given;
        EXPECT_EQ(out.images, c.images) << c.given;
    }
}

TEST(InteractLabels, HoverSlotsLeaveThePageWithoutMarkerOrJson) {
    const std::string page = page_with_data("[1]");
    for (std::string_view text : {"", "not json", "[1,", "1;alert(1)"}) EXPECT_EQ(apply_hover_slots(page, text), page);
    for (std::string_view p : {"no marker", "var data=[1];\n", ""})
        EXPECT_EQ(apply_hover_slots(std::string(p), "[2]"), p);
    // A marker inside an embedded page is left alone (raw quotes would end the attribute).
    const std::string host = "<iframe srcdoc=\"<script>var data=[1];\n\n</script>\"></iframe>";
    EXPECT_EQ(apply_hover_slots(host, "[\"x\"]"), host);
    EXPECT_EQ(apply_hover_slots("<iframe srcdoc=\"a\"></iframe>var data=1;\n\n", "[2]"),
              "<iframe srcdoc=\"a\"></iframe>var data=[2];\n\n");
    // The first marker of the whole text is the one replaced.
    EXPECT_EQ(apply_hover_slots("var data=1;\n\nvar data=2;\n\n", "[3]"), "var data=[3];\n\nvar data=2;\n\n");
}

TEST(InteractLabels, ShowLabels) {
    const std::vector<std::string> labels = {"it's", "a\\b", "</script>&"};
    const std::vector<std::string> colors = {"#ff0000"};
    const std::string page = apply_show_labels(std::string(PAGE), "middle", labels, colors);
    EXPECT_NE(page.find("var POS=\"bottom\",FRC=[{l:'it\\'s',c:'#ff0000',s:0},{l:'a\\\\b',c:'',s:1},"
                        "{l:'\\u003c/script>&',c:'',s:2}];"),
              std::string::npos);
    // The picture kit's plot box (what a bar is) and category labels, and the
    // pills: no label closes a script.
    EXPECT_EQ(count(page, "</script>"), 3u);
    // Once per page, whatever the second call asks.
    EXPECT_EQ(apply_show_labels(page, "top", {}, {}), page);
    EXPECT_NE(apply_show_labels(std::string(PAGE), "left", {}, {}).find("var POS=\"left\",FRC=null;"),
              std::string::npos);
}

TEST(InteractLabels, ShowLabelsOnA3dPageTurnsItsLegendOn) {
    const std::string page =
        "<html><body><div id=\"v1\" class=\"c3w\"></div><script>var CL=['a'];</script></body></html>";
    const std::string once = apply_show_labels(page, "mid</script>", std::vector<std::string>{"x"}, {});
    EXPECT_NE(once.find("{\"legend\":true,\"legendPos\":\"mid\\u003c/script>\"}"), std::string::npos);
    EXPECT_EQ(once.find("window.__SL__"), std::string::npos);
    // Every call adds one more configuration call.
    EXPECT_GT(apply_show_labels(once, "top", {}, {}).size(), once.size());
}

}  // namespace
