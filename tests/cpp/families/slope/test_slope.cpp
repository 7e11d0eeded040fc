// The slope family: request reading, the shared scale and frame, the ranks of
// the bumps variant and the eight variants on the worked example.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/slope/build.h"
#include "services/plot/statistical/slope/bumps.h"
#include "services/plot/statistical/slope/common.h"
#include "services/plot/statistical/slope/render_slope_html.h"
#include "support/page_probe.h"
#include "support/request_spec.h"

namespace slope = tarn::slope;
using Code = slope::SlopeVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

slope::SlopeSpec spec_of(std::string_view request) { return tarn_test::spec_from_request(request, &slope::fill_spec); }

slope::SlopeSpec rows(Code variant = Code::Basic) {
    slope::SlopeSpec s;
    s.labels = {"A", "B", "C", "D", "E"};
    s.left = {20, 35, 15, 42, 28};
    s.right = {35, 28, 40, 55, 22};
    s.variant = variant;
    return s;
}

// The picture alone, without the page shell's styles and script.
std::string picture(const std::string& page) {
    const std::size_t from = page.find("<svg");
    return page.substr(from, page.find("</svg>") - from);
}

std::vector<tarn_test::Element> marks(const std::string& page, std::string_view tag) {
    return elements(page, tag, "data-idx");
}

}  // namespace

TEST(SlopeRequest, VariantWordsAndDefaults) {
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{{"fr_highlight", Code::Highlighted},
                                                                              {"Basic", Code::Basic},
                                                                              {"fr_", Code::Basic},
                                                                              {"rank", Code::Bumps},
                                                                              {"bezier", Code::Curved},
                                                                              {"weight", Code::Thick},
                                                                              {"centered", Code::Diverging},
                                                                              {"elbow", Code::Stepped},
                                                                              {"single_color", Code::Monochrome},
                                                                              {"en-movers", Code::Highlighted}}) {
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
    const auto d = spec_of(R"({"width":900})");
    EXPECT_EQ(d.width, 900);
    EXPECT_EQ(d.height, 500);
    EXPECT_TRUE(d.show_text);
    EXPECT_EQ(d.left_label + "|" + d.right_label, "Before|After");
    EXPECT_EQ(spec_of(R"({"left_label":""})").left_label, "");
    EXPECT_EQ(slope::render_slope_html(spec_of("{}")), "");
}

TEST(SlopePrepare, ScaleAndOrder) {
    struct Case {
        std::vector<double> left, right;
        std::string sort;
        double min, range;
        Texts order;
    };
    for (const Case& c : std::vector<Case>{
             {{20, 42}, {35, 55}, "none", 20, 35, {"a", "b"}},
             {{7, 7}, {7, 7}, "none", 7, 1e-12, {"a", "b"}},
             {{NaN, 3}, {5, NaN}, "none", 3, 2, {"a", "b"}},
             {{1, NaN, 5}, {1, 1, 1}, "desc", 1, 4, {"c", "a", "b"}},  // NaN last
             {{1, 1, 5}, {1, 1, 1}, "desc", 1, 4, {"c", "a", "b"}},    // ties keep the request order
         }) {
        slope::SlopeSpec s;
        s.labels = {"a", "b", "c", "x", "y"};
        s.left = c.left;
        s.right = c.right;
        s.sort_order = c.sort;
        const auto p = slope::common::prepare(s);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->n, c.left.size());
        EXPECT_EQ(p->min, c.min);
        EXPECT_EQ(p->range, c.range);
        EXPECT_EQ(p->labels, c.order);
    }
    const auto p = slope::common::prepare(rows());
    EXPECT_EQ(p->y(55), 56);
    EXPECT_EQ(p->y(15), 470);
    EXPECT_EQ(p->y(NaN), 56);
    slope::SlopeSpec narrow = rows();
    narrow.width = 150;
    EXPECT_EQ(slope::common::prepare(narrow)->right_x, 50);
}

TEST(SlopeBumps, RanksDescending) {
    struct Case {
        std::vector<double> values;
        std::vector<std::uint64_t> ranks;
    };
    for (const Case& c : std::vector<Case>{
             {{}, {}},
             {{20, 35, 15, 42, 28}, {4, 2, 5, 1, 3}},
             {{3, 3, 1}, {1, 2, 3}},
             {{NaN, 2, NaN, 5}, {3, 2, 4, 1}},  // NaN after every number
             {{-1e308, 1e308}, {2, 1}},
         }) {
        EXPECT_EQ(slope::bumps::ranks_desc(c.values), c.ranks);
    }
}

TEST(SlopePage, DirectionVariants) {
    const std::string basic = slope::render_slope_html(rows());
    EXPECT_EQ(picture(basic).find("data-tw="), std::string::npos);
    const auto lines = marks(basic, "line");
    EXPECT_EQ(column(lines, "stroke"), (Texts{"#10B981", "#F43F5E", "#10B981", "#10B981", "#F43F5E"}));
    EXPECT_EQ(lines[0]["y1"] + " " + lines[0]["y2"], "418 263");
    EXPECT_EQ(lines[3]["y1"] + " " + lines[3]["y2"], "190 56");
    EXPECT_EQ(lines[2]["y1"] + " " + lines[2]["y2"], "470 211");
    EXPECT_EQ(texts(elements(basic, "text", "font-size=\"9\""))[0], "A (20.00)");
    EXPECT_EQ(elements(basic, "circle")[0]["r"], "4.00");

    const std::string curved = slope::render_slope_html(rows(Code::Curved));
    EXPECT_EQ(marks(curved, "path")[0]["d"], "M 100 418 C 325 418 375 263 600 263");
    const std::string stepped = slope::render_slope_html(rows(Code::Stepped));
    EXPECT_EQ(marks(stepped, "path")[0]["d"], "M 100 418 L 350 418 L 350 263 L 600 263");
    const auto thick = marks(slope::render_slope_html(rows(Code::Thick)), "line");
    EXPECT_EQ(column(thick, "stroke-width"), (Texts{"5.40", "3.16", "8.20", "4.84", "2.88"}));

    const std::string high = slope::render_slope_html(rows(Code::Highlighted));
    EXPECT_EQ(column(marks(high, "line"), "data-lbl"), (Texts{"A", "C", "D"}));
    EXPECT_EQ(elements(high, "line", "stroke=\"#6b7280\" stroke-width=\"1.2\" stroke-linecap").size(), 2u);
    EXPECT_LT(high.find("#cbd5e1"), high.find("data-idx"));  // grey rows underneath

    slope::SlopeSpec mono = rows(Code::Monochrome);
    mono.palette = {0x112233, 0x445566, 0xff778899};
    EXPECT_EQ(column(marks(slope::render_slope_html(mono), "line"), "stroke"),
              (Texts{"#112233", "#445566", "#778899", "#112233", "#445566"}));
}

TEST(SlopePage, BumpsAndDiverging) {
    const auto curves = marks(slope::render_slope_html(rows(Code::Bumps)), "path");
    EXPECT_EQ(curves[0]["d"], "M 100 366 C 275 366 425 263 600 263");
    EXPECT_EQ(curves[3]["d"], "M 100 56 C 275 56 425 56 600 56");
    EXPECT_EQ(curves[2]["d"], "M 100 470 C 275 470 425 159 600 159");
    EXPECT_EQ(column(curves, "stroke"), (Texts{"#636efa", "#ef553b", "#00cc96", "#ab63fa", "#ffa15a"}));
    slope::SlopeSpec one = rows(Code::Bumps);
    one.labels = {"only"};
    EXPECT_EQ(marks(slope::render_slope_html(one), "path")[0]["d"], "M 100 263 C 275 263 425 263 600 263");

    const std::string div = slope::render_slope_html(rows(Code::Diverging));
    EXPECT_EQ(tarn_test::count(picture(div), "tw-ax-y"), 0u);
    const auto bars = marks(div, "rect");
    EXPECT_EQ(bars[0]["x"] + " " + bars[0]["y"] + " " + bars[0]["width"] + " " + bars[0]["height"], "350 58 132 78");
    EXPECT_EQ(bars[1]["x"] + " " + bars[1]["y"] + " " + bars[1]["width"] + " " + bars[1]["height"], "289 140 61 79");
    EXPECT_EQ(bars[2]["width"], "220");
    const auto values = elements(div, "text", "font-size=\"10\" font-weight=\"700\"");
    EXPECT_EQ(texts(values), (Texts{"+15.00", "-7.00", "+25.00", "+13.00", "-6.00"}));
    EXPECT_EQ(values[0]["x"] + " " + values[1]["x"], "488 283");
    EXPECT_NE(div.find("&#916; (After - Before)"), std::string::npos);

    slope::SlopeSpec flat = rows(Code::Diverging);
    flat.right = flat.left;
    flat.show_text = false;
    const std::string still = slope::render_slope_html(flat);
    EXPECT_EQ(column(marks(still, "rect"), "width"), (Texts{"1", "1", "1", "1", "1"}));
    EXPECT_TRUE(elements(still, "text", "font-size=\"10\" font-weight=\"700\"").empty());
}

TEST(SlopePage, LabelsTitlesAndLimits) {
    slope::SlopeSpec s = rows();
    s.labels = {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLM\xC3\xA9", "<t>", "d", "e"};
    s.title = "a<b";
    s.left_label = "";
    const std::string page = slope::render_slope_html(s);
    const auto side = texts(elements(page, "text", "font-size=\"9\""));
    // Fourteen capitals and a value reach past the picture's left edge: the
    // name is shortened inside it.
    EXPECT_EQ(side[0], "ABCDEFG&#8230; (20.00)");
    EXPECT_EQ(side[2], "ABCDEFG&#8230; (35.00)");
    EXPECT_EQ(side[4], "&lt;t&gt; (15.00)");
    EXPECT_EQ(marks(page, "line")[0]["data-lbl"], "ABCDEFGHIJKLMNOPQRST");
    EXPECT_NE(page.find(">a&lt;b</text>"), std::string::npos);
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"12\""))[0], "");
    for (std::size_t v = 0; v < slope::SlopeVariant::COUNT; ++v) {
        for (const std::int32_t size :
             {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
            slope::SlopeSpec e = rows(static_cast<Code>(v));
            e.width = size;
            e.height = size;
            e.left = {-1e308, 1e308, NaN, 0, 0};
            EXPECT_NE(slope::render_slope_html(e).find("</svg>"), std::string::npos) << v << " " << size;
        }
    }
}

// Labels one under another keep those clear of the ones kept above them, by
// height and not by row order; a row that writes no label takes no room.
TEST(SlopeLabels, KeptApart) {
    constexpr std::int64_t NONE = slope::common::NO_LABEL;
    struct Case {
        std::vector<std::int64_t> ys;
        std::vector<bool> kept;  // empty: every label stands
    };
    const Case cases[] = {
        {{100, 200, 300}, {}},
        {{100, 111, 122}, {}},
        {{100, 110, 121}, {true, false, true}},
        {{50, 50, 50, 50}, {true, false, false, false}},
        {{300, 100, 105, 112}, {true, true, false, true}},
        {{100, NONE, 100}, {true, true, false}},
        {{NONE, NONE}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(slope::common::labels_kept_apart(c.ys), c.kept) << ::testing::PrintToString(c.ys);
}

// Ties and rows closer than a line write each height's first label once; a
// label longer than its side is shortened inside the picture, its value in
// short, the whole label in its tooltip.
TEST(SlopePage, CrowdedAndLongLabels) {
    slope::SlopeSpec s = rows();
    s.left = {20, 20, 20, 42, 28};
    const std::string page = slope::render_slope_html(s);
    const auto left = elements(page, "text", "text-anchor=\"end\"");
    EXPECT_EQ(texts(left), (Texts{"A (20.00)", "D (42.00)", "E (28.00)"}));
    EXPECT_EQ(elements(page, "text", "text-anchor=\"start\"").size(), 5u);

    slope::SlopeSpec l = rows();
    l.labels = {"Northern regional distribution", "B", "C", "D", "E"};
    l.left = {-13e12, 35, 15, 42, 28};
    const std::string long_page = slope::render_slope_html(l);
    EXPECT_EQ(texts(elements(long_page, "text", "text-anchor=\"end\""))[0], "Northe&#8230; (-13.00T)");
    EXPECT_NE(long_page.find("(-13.00T)<title>Northern regional distribution (-13000000000000.00)</title>"),
              std::string::npos);
    EXPECT_EQ(texts(elements(long_page, "text", "text-anchor=\"start\""))[0], "Northern &#8230; (35.00)");
}

TEST(SlopeLabels, SmallValuesReadAsTheirValues) {
    // A side's figure names its value: two decimals, but values near 1e-9
    // (every one "0.00" in two decimals) in the form of their power of ten.
    slope::SlopeSpec s = rows();
    for (double& v : s.left) v *= 1e-9;
    const std::string page = slope::render_slope_html(s);
    EXPECT_NE(page.find(">A (2.00e-8)<"), std::string::npos);
    EXPECT_EQ(page.find("(0.00)"), std::string::npos);
    EXPECT_NE(slope::render_slope_html(rows()).find(">A (20.00)<"), std::string::npos);
}
