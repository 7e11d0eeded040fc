// 3D bars: the blocks of each bar variant as the page's block lists, the
// pictogram's icon budget, and the page's background, scene and colour bar.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "services/plot/html/page.h"
#include "services/plot/seaborn/_3d/bar_3d.h"

namespace _3d = tarn::_3d;

namespace {

std::string page_of(std::string_view request) { return tarn::html::page_text(&_3d::build_bar3d_chart, request); }

// The block lists the page declares, from "var BN=" to the first "];" after BCI.
std::string blocks_of(const std::string& page) {
    const std::size_t from = page.find("var BN=");
    if (from == std::string::npos) return "";
    const std::size_t to = page.find("];", page.find("BCI=[", from));
    return page.substr(from, to + 2 - from);
}

// The value of a page declaration such as `BG=` or `SCENE=`, up to the next comma.
std::string declared(const std::string& page, std::string_view name) {
    const std::size_t at = page.find("," + std::string(name));
    if (at == std::string::npos) return "";
    const std::size_t from = at + 1 + name.size();
    return page.substr(from, page.find(',', from) - from);
}

std::size_t count(const std::string& text, std::string_view needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

constexpr std::string_view NO_BLOCKS = "var BN=0,BX=[],BY=[],BZ0=[],BZ1=[],BHW=[],BHD=[],BCI=[];";

struct BlockCase {
    const char* request;
    const char* script;
};

TEST(Bar3d, BlocksOfEachVariant) {
    const BlockCase cases[] = {
        // One basic bar of 3.
        {R"({"values":[3]})",
         "var BN=1,BX=[0.0000],BY=[0.0000],BZ0=[0.0000],BZ1=[3.0000],BHW=[0.3500],BHD=[0.3500],BCI=[0];"},
        // Only z: three bars over the labels C1..C3.
        {R"({"z":[1,2,3]})",
         "var BN=3,BX=[0.0000,1.0000,2.0000],BY=[0.0000,0.0000,0.0000],BZ0=[0.0000,0.0000,0.0000],"
         "BZ1=[1.0000,2.0000,3.0000],BHW=[0.3500,0.3500,0.3500],BHD=[0.3500,0.3500,0.3500],BCI=[0,1,2];"},
        // Empty values beside z: one bar of height 0 per label.
        {R"({"values":[],"z":[1,2]})",
         "var BN=2,BX=[0.0000,1.0000],BY=[0.0000,0.0000],BZ0=[0.0000,0.0000],BZ1=[0.0000,0.0000],"
         "BHW=[0.3500,0.3500],BHD=[0.3500,0.3500],BCI=[0,1];"},
        // More labels than values: the last bars are 0 high.
        {R"({"labels":["a","b","c"],"values":[5]})",
         "var BN=3,BX=[0.0000,1.0000,2.0000],BY=[0.0000,0.0000,0.0000],BZ0=[0.0000,0.0000,0.0000],"
         "BZ1=[5.0000,0.0000,0.0000],BHW=[0.3500,0.3500,0.3500],BHD=[0.3500,0.3500,0.3500],BCI=[0,1,2];"},
        // A negative horizontal bar spans -4 to 0.
        {R"({"variant":"hbar","values":[-4,1]})",
         "var BN=2,BX=[-2.0000,0.5000],BY=[0.0000,1.0000],BZ0=[0.0000,0.0000],BZ1=[0.2200,0.2200],"
         "BHW=[2.0000,0.5000],BHD=[0.3500,0.3500],BCI=[0,1];"},
        // Grouped: three series at depths -1, 0, 1; a missing value is a bar of 0.
        {R"({"variant":"grouped","labels":["a"],"series":[[1],[2],[]]})",
         "var BN=3,BX=[0.0000,0.0000,0.0000],BY=[-1.0000,0.0000,1.0000],BZ0=[0.0000,0.0000,0.0000],"
         "BZ1=[1.0000,2.0000,0.0000],BHW=[0.3200,0.3200,0.3200],BHD=[0.3200,0.3200,0.3200],BCI=[0,1,2];"},
        // The categories come from the labels (or z), never from the series.
        {R"({"variant":"grouped","series":[[1,2]]})", NO_BLOCKS.data()},
        // Stacked: each series on the one before it.
        {R"({"variant":"stack","labels":["a"],"series":[[2],[3]]})",
         "var BN=2,BX=[0.0000,0.0000],BY=[0.0000,0.0000],BZ0=[0.0000,2.0000],BZ1=[2.0000,5.0000],"
         "BHW=[0.3200,0.3200],BHD=[0.3200,0.3200],BCI=[0,1];"},
        // Series from runs of the flat values, one per series name.
        {R"({"variant":"stacked","labels":["a","b"],"series_names":["s","t"],"values":[1,2,3]})",
         "var BN=4,BX=[0.0000,0.0000,1.0000,1.0000],BY=[0.0000,0.0000,0.0000,0.0000],"
         "BZ0=[0.0000,1.0000,0.0000,2.0000],BZ1=[1.0000,4.0000,2.0000,2.0000],"
         "BHW=[0.3200,0.3200,0.3200,0.3200],BHD=[0.3200,0.3200,0.3200,0.3200],BCI=[0,1,0,1];"},
        // Relative: 3 fills 0 to 100, -1 fills 0 to -100.
        {R"({"variant":"relative","labels":["a"],"series":[[3],[-1]]})",
         "var BN=2,BX=[0.0000,0.0000],BY=[0.0000,0.0000],BZ0=[0.0000,-100.0000],BZ1=[100.0000,0.0000],"
         "BHW=[0.3200,0.3200],BHD=[0.3200,0.3200],BCI=[0,1];"},
        {R"({"variant":"rel","labels":["a"],"series":[[1],[3],[-2],[-2]]})",
         "var BN=4,BX=[0.0000,0.0000,0.0000,0.0000],BY=[0.0000,0.0000,0.0000,0.0000],"
         "BZ0=[0.0000,25.0000,-50.0000,-100.0000],BZ1=[25.0000,100.0000,0.0000,-50.0000],"
         "BHW=[0.3200,0.3200,0.3200,0.3200],BHD=[0.3200,0.3200,0.3200,0.3200],BCI=[0,1,2,3];"},
        // Grouped and stacked: groups a (series 0 then 2) and b (series 1).
        {R"({"variant":"grouped_stacked","labels":["x"],"series":[[1],[2],[4]],"offset_groups":["a","b","a"]})",
         "var BN=3,BX=[0.0000,0.0000,0.0000],BY=[-0.5000,-0.5000,0.5000],BZ0=[0.0000,1.0000,0.0000],"
         "BZ1=[1.0000,5.0000,2.0000],BHW=[0.3000,0.3000,0.3000],BHD=[0.3000,0.3000,0.3000],BCI=[0,2,1];"},
        // A series past offset_groups is grouped under its own number, here
        // joining the group named "1".
        {R"({"variant":"groupstack","labels":["x"],"series":[[1],[2]],"offset_groups":["1"]})",
         "var BN=2,BX=[0.0000,0.0000],BY=[0.0000,0.0000],BZ0=[0.0000,1.0000],BZ1=[1.0000,3.0000],"
         "BHW=[0.3000,0.3000],BHD=[0.3000,0.3000],BCI=[0,1];"},
        // Marimekko: widths of the wrong length give 1; a column without a
        // positive value has no block but still takes its width.
        {R"({"variant":"marimekko","labels":["a","b","c"],"series":[[1,0,1],[3,-2,1]],"widths":[5]})",
         "var BN=4,BX=[0.5000,0.5000,2.5000,2.5000],BY=[0.0000,0.0000,0.0000,0.0000],"
         "BZ0=[0.0000,0.2500,0.0000,0.5000],BZ1=[0.2500,1.0000,0.5000,1.0000],"
         "BHW=[0.4600,0.4600,0.4600,0.4600],BHD=[0.3200,0.3200,0.3200,0.3200],BCI=[0,1,0,1];"},
        {R"({"variant":"mekko","labels":["a","b"],"series":[[1,1]],"widths":[2,0.01]})",
         "var BN=2,BX=[1.0000,2.0250],BY=[0.0000,0.0000],BZ0=[0.0000,0.0000],BZ1=[1.0000,1.0000],"
         "BHW=[0.9200,0.0230],BHD=[0.3200,0.3200],BCI=[0,0];"},
        // Pictogram: 25 over 10 a unit makes 3 icons (2.5 goes up), 4 none.
        {R"({"variant":"pictogram","values":[25,4],"units_per_icon":10})",
         "var BN=3,BX=[0.0000,0.0000,0.0000],BY=[0.0000,0.0000,0.0000],BZ0=[0.0000,0.2200,0.4400],"
         "BZ1=[0.1800,0.4000,0.6200],BHW=[0.1200,0.1200,0.1200],BHD=[0.1200,0.1200,0.1200],BCI=[0,0,0];"},
        // Fewer than two icons a column: every icon a column of its own.
        {R"({"variant":"icon","values":[0,2],"max_icons_per_column":0})",
         "var BN=2,BX=[1.0000,1.5500],BY=[0.0000,0.0000],BZ0=[0.0000,0.0000],BZ1=[0.1800,0.1800],"
         "BHW=[0.1200,0.1200],BHD=[0.1200,0.1200],BCI=[1,1];"},
        {R"({"variant":"pictogram","values":[3],"max_icons_per_column":2,"units_per_icon":0.5})",
         "var BN=3,BX=[0.0000,0.0000,0.5500],BY=[0.0000,0.0000,0.0000],BZ0=[0.0000,0.2200,0.0000],"
         "BZ1=[0.1800,0.4000,0.1800],BHW=[0.1200,0.1200,0.1200],BHD=[0.1200,0.1200,0.1200],BCI=[0,0,0];"},
        // Multicategory: a wider gap where the super-category changes, and
        // past the end of the list.
        {R"({"variant":"multicategory","labels":["a","b","c"],"values":[1,2],"super_categories":["A","A","B"]})",
         "var BN=3,BX=[0.0000,1.0000,2.6000],BY=[0.0000,0.0000,0.0000],BZ0=[0.0000,0.0000,0.0000],"
         "BZ1=[1.0000,2.0000,0.0000],BHW=[0.3200,0.3200,0.3200],BHD=[0.3200,0.3200,0.3200],BCI=[0,1,2];"},
        {R"({"variant":"multi","labels":["a","b","c"],"series":[[1,2,3]],"super_categories":["A"]})",
         "var BN=3,BX=[0.0000,1.6000,2.6000],BY=[0.0000,0.0000,0.0000],BZ0=[0.0000,0.0000,0.0000],"
         "BZ1=[1.0000,2.0000,3.0000],BHW=[0.3000,0.3000,0.3000],BHD=[0.3000,0.3000,0.3000],BCI=[0,0,0];"},
        // The radial, pyramid, diverging and distribution variants have no
        // blocks; an unknown word is basic.
        {R"({"variant":"spiral","labels":["a"],"values":[1],"series":[[1]]})", NO_BLOCKS.data()},
        {R"({"variant":"fr_diverging","labels":["a"],"values":[1],"series":[[1]]})", NO_BLOCKS.data()},
        {R"({"variant":"no such","values":[7]})",
         "var BN=1,BX=[0.0000],BY=[0.0000],BZ0=[0.0000],BZ1=[7.0000],BHW=[0.3500],BHD=[0.3500],BCI=[0];"},
        // Unreadable requests and requests without data.
        {R"(not json)", NO_BLOCKS.data()},
        {R"({})", NO_BLOCKS.data()},
        {R"({"variant":"pictogram"})", NO_BLOCKS.data()},
        {R"({"variant":"marimekko","labels":["a"]})", NO_BLOCKS.data()},
    };
    for (const BlockCase& c : cases) {
        const std::string page = page_of(c.request);
        EXPECT_EQ(blocks_of(page), c.script) << c.request;
        EXPECT_NE(page.find(",M=1,"), std::string::npos) << c.request;
    }
}

// The page's points are the blocks' centres and tops, or one point at the
// origin when there is no block.
TEST(Bar3d, PointsAreTheBlockTops) {
    const std::string page = page_of(R"({"variant":"stacked","labels":["a","b"],"series":[[1,2],[3,4]]})");
    EXPECT_NE(page.find("var X=[0.00,0.00,1.00,1.00],Y=[0.00,0.00,0.00,0.00],Z=[1.00,4.00,2.00,6.00],C=[];"),
              std::string::npos);
    EXPECT_NE(page_of("{}").find("var X=[0.00],Y=[0.00],Z=[0.00],C=[];"), std::string::npos);
}

TEST(Bar3d, SumsOutOfRangeStayValidScript) {
    const std::string page = page_of(R"({"variant":"stacked","labels":["a"],"series":[[1e308],[1e308],[1e308]]})");
    const std::string blocks = blocks_of(page);
    EXPECT_EQ(blocks.find("inf"), std::string::npos);
    EXPECT_EQ(blocks.find("NaN"), std::string::npos);
    EXPECT_EQ(count(blocks, "179769313486231570"), 3u);  // the sums past the range held at the largest double
}

TEST(Bar3d, PictogramIconsAreCappedWithANote) {
    _3d::BarBlockInput in;
    in.variant = tarn::bar::BarVariant::Pictogram;
    in.values = {3, 1e300, 5};
    testing::internal::CaptureStderr();
    const auto blocks = _3d::bar_blocks(in);
    const std::string note = testing::internal::GetCapturedStderr();
    ASSERT_EQ(blocks.size(), _3d::MAX_PICTOGRAM_ICONS);
    EXPECT_EQ(blocks.front().ci, 0u);
    EXPECT_EQ(blocks.back().ci, 1u);  // the value after the huge one gets none
    EXPECT_EQ(note, "tarnwick: 3D pictogram limited to its first 100000 of 9223372036854775815 icons\n");

    in.values = {12};
    testing::internal::CaptureStderr();
    EXPECT_EQ(_3d::bar_blocks(in).size(), 12u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Many empty series over many labels are held to the bar family's cells.
TEST(Bar3d, SeriesHeldToTheFamilysCells) {
    _3d::BarBlockInput in;
    in.variant = tarn::bar::BarVariant::Marimekko;
    in.categories = 1u << 13;
    in.series.assign(1u << 13, {1.0});
    testing::internal::CaptureStderr();
    const auto blocks = _3d::bar_blocks(in);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("limited to its first 2048 of 8192 series"),
              std::string::npos);
    EXPECT_EQ(blocks.size(), 2048u);  // the first value of each series kept
}

struct PageCase {
    const char* request;
    const char* background;  // the page's BG declaration
    const char* scene;
    std::size_t colour_bars;
};

TEST(Bar3d, BackgroundSceneAndColourBar) {
    const PageCase cases[] = {
        {R"({"values":[1]})", "'#090d18'", "'default'", 0},
        {R"({"values":[1],"scene":"default"})", "'#090d18'", "'default'", 0},
        // Only the text "default" itself gets the night background.
        {R"({"values":[1],"scene":"studio"})", "'transparent'", "'default'", 0},
        {R"({"values":[1],"scene":"classic"})", "'transparent'", "'default'", 0},
        {R"({"values":[1],"background":"#ffffff"})", "'#ffffff'", "'default'", 0},
        {R"({"values":[1],"bg_color":"#102030"})", "'#102030'", "'default'", 0},
        // An empty background means none: bg_color is not read, the night one applies.
        {R"({"values":[1],"background":"","bg_color":"#102030"})", "'#090d18'", "'default'", 0},
        // Prefixed forms and aliases still select their scene.
        {R"({"values":[1],"scene":"fr_tower"})", "'transparent'", "'tower'", 0},
        {R"({"values":[1],"scene":"mountain"})", "'transparent'", "'terrain'", 1},
        {R"({"values":[1],"scene":"terrain"})", "'transparent'", "'terrain'", 1},
        {R"({"values":[1],"scene":"terrain","colorbar_position":"left"})", "'transparent'", "'terrain'", 1},
    };
    for (const PageCase& c : cases) {
        const std::string page = page_of(c.request);
        EXPECT_EQ(declared(page, "BG="), c.background) << c.request;
        EXPECT_EQ(declared(page, "SCENE="), c.scene) << c.request;
        EXPECT_EQ(count(page, "box-shadow:0 2px 8px rgba(0,0,0,.25),0 0 0 1px rgba(255,255,255,.15)"), c.colour_bars)
            << c.request;
    }
}

TEST(Bar3d, AxisNamesSizeAndLabels) {
    const std::string page = page_of(R"({"values":[1],"x_label":"Month","z_label":"","width":1200,)"
                                     R"("color_labels":["it's","b"]})");
    EXPECT_NE(page.find("var W=1200,H=560,"), std::string::npos);
    EXPECT_NE(page.find("var CL=['it\\'s','b'];var xl='Month',yl='',zl=''"), std::string::npos);
    EXPECT_NE(page_of(R"({"values":[1]})").find("var xl='',yl='',zl='Z'"), std::string::npos);
}

// Quotes and a closing script tag stay inside their strings: the page keeps
// one script element and its block lists. A request with invalid UTF-8 does
// not read and gives the page of an empty request.
TEST(Bar3d, HostileTextsStayInTheirStrings) {
    const std::string page = page_of(R"({"values":[2],"title":"</script><b>","scene":"</script>",)"
                                     R"("color_labels":["it's","a\\'b\n</script>"],"x_label":"</script>"})");
    EXPECT_EQ(count(page, "</script>"), count(page, "<script"));
    EXPECT_NE(page.find("var BN=1,"), std::string::npos);
    EXPECT_EQ(declared(page, "SCENE="), "'default'");
    EXPECT_EQ(declared(page, "BG="), "'transparent'");  // a scene text other than "default" itself

    const std::string unread = page_of("{\"values\":[2],\"color_labels\":[\"\xff\xfe\"],\"scene\":\"\xc3\"}");
    EXPECT_EQ(count(unread, "</script>"), count(unread, "<script"));
    EXPECT_EQ(blocks_of(unread), NO_BLOCKS);
    EXPECT_EQ(declared(unread, "BG="), "'#090d18'");
}

}  // namespace
