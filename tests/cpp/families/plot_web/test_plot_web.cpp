// The web plot: variant words, the render input, the value form, and the
// worked examples of the scatter and the radial pictures with their cards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/plot_web/build.h"
#include "services/plot/statistical/plot_web/common.h"
#include "services/plot/statistical/plot_web/radial.h"
#include "services/plot/statistical/plot_web/scatter.h"
#include "support/page_probe.h"
#include "support/request_spec.h"

namespace plot_web = tarn::plot_web;
using Code = plot_web::PlotWebVariant::Code;
using plot_web::PlotWebSpec;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Strings = std::vector<std::string>;

PlotWebSpec spec_of(std::string_view request) { return tarn_test::spec_from_request(request, &plot_web::fill_spec); }

// The tooltip records of a page, read back from its hover data.
std::vector<tarn::hover::HoverSlot> slots_of(std::string_view page) {
    constexpr std::string_view OPEN = "var data=";
    const std::size_t at = page.find(OPEN);
    if (at == std::string_view::npos) return {};
    const std::size_t begin = at + OPEN.size();
    return tarn::hover::parse_hover_json(page.substr(begin, page.find(";\n\n", begin) - begin));
}

// The bar widths of a card's meter rows, in row order.
Strings bar_widths(const std::string& card) {
    Strings out;
    static const std::regex WIDTH("width:(\\d+)%");
    for (auto it = std::sregex_iterator(card.begin(), card.end(), WIDTH); it != std::sregex_iterator(); ++it) {
        out.push_back((*it)[1]);
    }
    return out;
}

// The worked example of both variants: six points in three groups.
PlotWebSpec six_points() {
    PlotWebSpec s;
    s.x = {12, 25, 40, 55, 70, 85};
    s.y = {18, 42, 28, 55, 38, 72};
    s.labels = {"A", "B", "C", "D", "E", "F"};
    s.groups = {"G1", "G1", "G2", "G2", "G3", "G3"};
    return s;
}

std::vector<tarn_test::Element> markers(const std::string& page) { return elements(page, "circle", "data-idx"); }

TEST(PlotWebVariant, Words) {
    struct Case {
        std::string word;
        Code variant;
    };
    for (const Case& c :
         {Case{"scatter", Code::Scatter}, Case{"web", Code::Scatter}, Case{"flow", Code::Scatter},
          Case{"connected", Code::Scatter}, Case{"fr_scatter", Code::Scatter}, Case{"en-default", Code::Scatter},
          Case{"radial", Code::Radial}, Case{"spider", Code::Radial}, Case{"fr_mandala", Code::Radial},
          Case{"en-solar", Code::Radial}, Case{"stellar", Code::Radial}, Case{"Radial", Code::Scatter},
          Case{"polar", Code::Scatter}, Case{"fr", Code::Scatter}, Case{"", Code::Scatter}}) {
        EXPECT_EQ(plot_web::PlotWebVariant::from_str(c.word), c.variant) << c.word;
    }
    EXPECT_EQ(plot_web::PlotWebVariant::default_key(), "scatter");
}

TEST(PlotWebBuild, RenderInput) {
    const PlotWebSpec d = spec_of(R"({"x":[1,2],"y":[3,4],"labels":["a","b"]})");
    EXPECT_EQ(d.groups, (Strings{"", ""}));
    EXPECT_EQ(d.width, 1440);
    EXPECT_EQ(d.height, 580);
    EXPECT_EQ(d.min_size, 6);
    EXPECT_EQ(d.max_size, 38);
    EXPECT_FALSE(d.log_scale);
    EXPECT_EQ(d.variant, Code::Scatter);

    // An empty categories list wins over color_groups and gives one unnamed group.
    const PlotWebSpec e = spec_of(R"({"x":[1,2,3],"categories":[],"color_groups":["p","q","r"],"height":400})");
    EXPECT_EQ(e.groups, (Strings{"", "", ""}));
    EXPECT_EQ(e.width, 1440);
    EXPECT_EQ(e.height, 400);

    const PlotWebSpec c =
        spec_of(R"({"x_values":[9],"color_groups":["p","q"],"sizes":[],"size":[5],"variant":"fr_spider",
                                      "log_scale":true,"min_size":-1e308,"width":-2147483648})");
    EXPECT_EQ(c.x, (std::vector<double>{9}));
    EXPECT_EQ(c.groups, (Strings{"p", "q"}));
    EXPECT_TRUE(c.sizes.empty());  // an empty sizes list wins over size
    EXPECT_EQ(c.variant, Code::Radial);
    EXPECT_TRUE(c.log_scale);
    EXPECT_EQ(c.min_size, -1e308);
    EXPECT_EQ(c.width, -2147483647 - 1);
    EXPECT_EQ(spec_of(R"({"size":[5,6]})").sizes, (std::vector<double>{5, 6}));
}

TEST(PlotWebCommon, ValueForm) {
    struct Case {
        double v;
        const char* want;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{1234.4, "1234"},     Case{-2500, "-2500"},      Case{inf, "inf"},
                          Case{-inf, "-inf"},       Case{999.96, "1000.0"},    Case{12.34, "12.3"},
                          Case{55, "55.0"},         Case{9.999, "10.00"},      Case{3.14159, "3.14"},
                          Case{1, "1.00"},          Case{4, "4.00"},           Case{0.0123, "0.0123"},
                          Case{-0.5, "-0.5000"},    Case{0.000123, "1.23e-4"}, Case{0.00015, "1.50e-4"},
                          Case{0.00099, "9.90e-4"}, Case{-0.0001, "-1.00e-4"}, Case{0.0009996, "1.00e-3"},
                          Case{0, "0.00e0"},        Case{-0.0, "0.00e0"},      Case{std::nan(""), "NaN"}}) {
        EXPECT_EQ(plot_web::common::fmt_val(c.v), c.want) << c.v;
    }
}

TEST(PlotWebCommon, GroupsInFirstAppearanceAndMembersByX) {
    PlotWebSpec s;
    s.x = {30, 5, 10, 20, 7, 10, std::nan("")};
    s.groups = {"a", "b", "a", "a", "b", "a", "a"};
    const auto g = plot_web::common::group_points(s, 7);
    EXPECT_EQ(g.names, (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(g.of_point, (std::vector<std::size_t>{0, 1, 0, 0, 1, 0, 0}));
    // Equal x keep their index order, NaN goes last.
    EXPECT_EQ(g.members[0], (std::vector<std::size_t>{2, 5, 3, 0, 6}));
    EXPECT_EQ(g.members[1], (std::vector<std::size_t>{1, 4}));
}

// ---- scatter ------------------------------------------------------------------

TEST(PlotWebScatter, WorkedExample) {
    const std::string p = plot_web::scatter::render(six_points());
    const auto root = elements(p, "svg").at(0);
    EXPECT_EQ(root["id"], "pw");
    EXPECT_EQ(root["width"], "1440");
    // A window narrower than the picture scales it down by its viewBox.
    EXPECT_EQ(root["viewBox"], "0 0 1440 580");
    EXPECT_FALSE(root.has("data-tw"));
    const auto m = markers(p);
    EXPECT_EQ(column(m, "cx"), (Strings{"90", "314", "573", "832", "1091", "1350"}));
    EXPECT_EQ(column(m, "cy"), (Strings{"470", "305", "401", "216", "332", "100"}));
    EXPECT_EQ(column(m, "r"), (Strings(6, "22")));
    EXPECT_EQ(column(elements(p, "circle", "stroke-width=\"6\""), "r"), (Strings(6, "28")));
    EXPECT_EQ(column(elements(p, "path"), "d"),
              (Strings{"M 90,470 C 202,430 202,265 314,305", "M 573,401 C 702,361 702,176 832,216",
                       "M 1091,332 C 1220,292 1220,60 1350,100"}));
    EXPECT_EQ(column(elements(p, "path"), "stroke"), (Strings{"#636efa30", "#ef553b30", "#00cc9630"}));
    EXPECT_TRUE(elements(p, "rect", "#0891b255").empty());  // no size bars

    const auto zones = elements(p, "rect", "y=\"100\"");
    EXPECT_EQ(column(zones, "x"), (Strings{"90", "405", "846"}));
    EXPECT_EQ(column(zones, "width"), (Strings{"315", "441", "504"}));
    EXPECT_EQ(column(zones, "height"), (Strings(3, "370")));
    const auto zone_labels = elements(p, "text", "letter-spacing=\"2\"");
    EXPECT_EQ(texts(zone_labels), (Strings{"OPTIMAL", "CRITIQUE"}));
    EXPECT_EQ(column(zone_labels, "x"), (Strings{"247", "1098"}));

    const auto guides = elements(p, "line", "y1=\"92\"");
    EXPECT_EQ(column(guides, "x1"), (Strings{"90", "342", "594", "846", "1098", "1350"}));
    EXPECT_EQ(column(guides, "y2"), (Strings(6, "474")));
    const auto axis = elements(p, "line", "x1=\"90\" y1=\"488\"");
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0]["x2"], "1350");

    const auto x_ticks = elements(p, "text", "y=\"504\"");
    EXPECT_EQ(column(x_ticks, "x"), (Strings{"90", "342", "594", "846", "1098", "1350"}));
    EXPECT_EQ(texts(x_ticks), (Strings{"12.0", "26.6", "41.2", "55.8", "70.4", "85.0"}));
    const auto y_ticks = elements(p, "text", "text-anchor=\"end\"");
    EXPECT_EQ(column(y_ticks, "y"), (Strings{"473", "380", "288", "195", "103"}));
    EXPECT_EQ(texts(y_ticks), (Strings{"18.0", "31.5", "45.0", "58.5", "72.0"}));

    const auto legend = elements(p, "circle", "r=\"4\"");
    EXPECT_EQ(column(legend, "cx"), (Strings{"515", "655", "795"}));
    EXPECT_EQ(column(legend, "cy"), (Strings(3, "534")));
    const auto legend_texts = elements(p, "text", "fill=\"#475569\"");
    EXPECT_EQ(column(legend_texts, "x"), (Strings{"524", "664", "804"}));
    EXPECT_EQ(texts(legend_texts), (Strings{"G1", "G2", "G3"}));
    EXPECT_EQ(count(p, "class=\"tw-ttl\""), 0u);  // no title

    const auto slots = slots_of(p);
    ASSERT_EQ(slots.size(), 6u);
    const Strings ratios{"4.6x sous mediane", "2.2x sous mediane", "1.4x sous mediane",
                         "x1.0 vs mediane",   "x1.3 vs mediane",   "x1.5 vs mediane"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(slots[i].title, std::string(1, static_cast<char>('A' + i)));
        EXPECT_TRUE(slots[i].kv.empty());
        const std::string& card = *slots[i].html;
        const std::string colour = i < 3 ? "#059669" : "#d97706";
        EXPECT_NE(card.find("<div class=\"pw-rt\" style=\"color:" + colour + ";border-color:" + colour + "22\">" +
                            ratios[i] + "</div>"),
                  std::string::npos)
            << card;
        EXPECT_EQ(bar_widths(card).at(0), (Strings{"0", "17", "38", "58", "79", "100"})[i]);
    }
    EXPECT_EQ(*slots[3].html,
              "<div class=\"pw-ap\" style=\"background:#ef553b22;color:#ef553b;border:1px solid #ef553b44\">G2</div>"
              "<div class=\"pw-mr\"><div class=\"pw-ml\"><span>X</span><span style=\"color:#94a3b8\">55.0</span></div>"
              "<div class=\"pw-mbg\"><div class=\"pw-mb\" style=\"width:58%;background:#e11d48\"></div></div></div>"
              "<div class=\"pw-mr\"><div class=\"pw-ml\"><span>Y</span><span style=\"color:#94a3b8\">55.0</span></div>"
              "<div class=\"pw-mbg\"><div class=\"pw-mb\" style=\"width:68%;background:#6366f1\"></div></div></div>"
              "<div class=\"pw-rt\" style=\"color:#d97706;border-color:#d9770622\">x1.0 vs mediane</div>");
    EXPECT_NE(p.find("</svg>" + std::string(plot_web::common::CARD_STYLE)), std::string::npos);
}

TEST(PlotWebScatter, PointCountAndGroups) {
    PlotWebSpec none = six_points();
    none.labels.clear();
    EXPECT_EQ(plot_web::scatter::render(none), "");
    EXPECT_EQ(plot_web::radial::render(none), "");

    PlotWebSpec three = six_points();
    three.labels = {"a", "b", "c"};
    EXPECT_EQ(markers(plot_web::scatter::render(three)).size(), 3u);
    EXPECT_EQ(slots_of(plot_web::scatter::render(three)).size(), 3u);
    PlotWebSpec two = six_points();
    two.groups = {"G1", "G1"};
    EXPECT_EQ(markers(plot_web::scatter::render(two)).size(), 2u);

    // One unnamed group: one chain through every point by x, an empty legend
    // text and empty chips.
    PlotWebSpec one = six_points();
    one.x = {30, 10, 20, 10, 50, 40};
    one.groups.assign(6, "");
    const std::string p = plot_web::scatter::render(one);
    EXPECT_EQ(column(elements(p, "path"), "d"),
              (Strings{"M 90,305 C 90,265 90,176 90,216", "M 90,216 C 247,176 247,361 405,401",
                       "M 405,401 C 562,361 562,430 720,470", "M 720,470 C 877,430 877,60 1035,100",
                       "M 1035,100 C 1192,60 1192,292 1350,332"}));
    EXPECT_EQ(texts(elements(p, "text", "fill=\"#475569\"")), (Strings{""}));
    EXPECT_NE(slots_of(p).at(0).html->find("#636efa44\"></div>"), std::string::npos);

    PlotWebSpec named = six_points();
    named.groups = {"north_east", "south", "north_east", "a&b", "south", "<i>"};
    const std::string q = plot_web::scatter::render(named);
    EXPECT_EQ(texts(elements(q, "text", "fill=\"#475569\"")), (Strings{"north east", "south", "a&amp;b", "&lt;i&gt;"}));
    EXPECT_EQ(column(elements(q, "path"), "stroke"), (Strings{"#636efa30", "#ef553b30"}));
    const auto slots = slots_of(q);
    EXPECT_NE(slots[0].html->find(">north east</div>"), std::string::npos);
    EXPECT_NE(slots[3].html->find(">a&amp;b</div>"), std::string::npos);
    EXPECT_NE(slots[5].html->find(">&lt;i&gt;</div>"), std::string::npos);
}

TEST(PlotWebScatter, SizesBarsAndRows) {
    struct Case {
        std::vector<double> sizes;
        double min_size, max_size;
        Strings radii, bar_heights;
        std::size_t size_rows;
    };
    for (const Case& c : {
             Case{{5, 5, 5}, 6, 38, {"22", "22", "22"}, {"14", "14", "14"}, 3},
             Case{{1, 2, 3}, 6, 38, {"6", "22", "38"}, {"14", "28"}, 3},
             Case{{1, 2, 3}, 10, 10, {"10", "10", "10"}, {"14", "28"}, 3},
             Case{{1, 3}, 6, 38, {"6", "38", "22"}, {"28"}, 2},  // the third point has no size
             Case{{}, 6, 38, {"22", "22", "22"}, {}, 0},
         }) {
        PlotWebSpec s;
        s.x = {1, 2, 3};
        s.y = {1, 2, 3};
        s.labels = {"a", "b", "c"};
        s.groups = {"g", "g", "g"};
        s.sizes = c.sizes;
        s.min_size = c.min_size;
        s.max_size = c.max_size;
        const std::string p = plot_web::scatter::render(s);
        EXPECT_EQ(column(markers(p), "r"), c.radii);
        EXPECT_EQ(column(elements(p, "rect", "#0891b255"), "height"), c.bar_heights);
        std::size_t rows = 0;
        for (const auto& slot : slots_of(p)) rows += count(*slot.html, "Taille");
        EXPECT_EQ(rows, c.size_rows);
    }
}

TEST(PlotWebScatter, MedianRatios) {
    struct Case {
        std::vector<double> x;
        std::size_t point;
        std::string ratio;
        std::string colour;
    };
    for (const Case& c : {
             Case{{-1, 0, 1}, 0, "x1.0 vs mediane", "#d97706"},  // median 0: every point counts as the median
             Case{{-1, 0, 1}, 2, "x1.0 vs mediane", "#d97706"}, Case{{100, 40, 10}, 0, "x2.5 vs mediane", "#e11d48"},
             Case{{100, 40, 10}, 2, "4.0x sous mediane", "#059669"},
             Case{{0, 40, 50}, 0, "1000000000.0x sous mediane", "#059669"},    // held at 1e-9 of the median
             Case{{std::nan(""), 40, 50}, 2, "x1.0 vs mediane", "#d97706"},    // NaN sorts last: median 50
             Case{{std::nan(""), 40, 50}, 1, "1.2x sous mediane", "#059669"},  // 1.25 to the even digit
         }) {
        PlotWebSpec s;
        s.x = c.x;
        s.y = {1, 2, 3};
        s.labels = {"a", "b", "c"};
        s.groups = {"g", "g", "g"};
        const auto slots = slots_of(plot_web::scatter::render(s));
        EXPECT_NE(slots.at(c.point).html->find("color:" + c.colour + ";border-color:" + c.colour + "22\">" + c.ratio +
                                               "</div>"),
                  std::string::npos)
            << *slots.at(c.point).html;
    }
}

TEST(PlotWebScatter, LogTicks) {
    struct Case {
        std::vector<double> x;
        Strings labels;
        Strings positions;
    };
    for (const Case& c : {
             Case{{3, 50, 2000}, {"10", "100", "1k"}, {"90", "90", "90"}},
             Case{{0.005, 0.05, 0.5}, {"1e-2", "0.1"}, {"90", "90"}},
             Case{{0, -5, 1}, {"1e-9", "1e-8", "1e-7", "1e-6", "1e-5", "1e-4", "1e-3", "1e-2", "0.1", "1"}, {}},
         }) {
        PlotWebSpec s;
        s.x = c.x;
        s.y = {1, 2, 3};
        s.labels = {"a", "b", "c"};
        s.groups = {"g", "g", "g"};
        s.log_scale = true;
        const std::string p = plot_web::scatter::render(s);
        EXPECT_EQ(texts(elements(p, "text", "y=\"504\"")), c.labels);
    }
    // Ticks 10, 100 and 1k stand at their fractions of log10(3)..log10(2000).
    PlotWebSpec s;
    s.x = {3, 2000};
    s.y = {1, 2};
    s.labels = {"a", "b"};
    s.groups = {"g", "g"};
    s.log_scale = true;
    const std::string p = plot_web::scatter::render(s);
    const double lo = std::log10(3.0), hi = std::log10(2000.0);
    Strings want;
    for (int k = 1; k <= 3; ++k) want.push_back(std::to_string(static_cast<int>((k - lo) / (hi - lo) * 1260) + 90));
    EXPECT_EQ(column(elements(p, "text", "y=\"504\""), "x"), want);
    // The x bar follows the logarithm, the printed value stays raw.
    PlotWebSpec decades = s;
    decades.x = {1, 10, 100};
    decades.y = {1, 2, 3};
    decades.labels = {"a", "b", "c"};
    decades.groups = {"g", "g", "g"};
    const auto slots = slots_of(plot_web::scatter::render(decades));
    EXPECT_EQ(bar_widths(*slots[1].html).at(0), "50");
    EXPECT_NE(slots[1].html->find(">10.0</span>"), std::string::npos);
}

TEST(PlotWebScatter, LegendAndTitles) {
    struct Case {
        std::int32_t width;
        Strings circles;
    };
    // A key wider than the picture (300 px) stands inside it, entries by the
    // width of their names, rather than from x -55 on.
    for (const Case& c : {Case{800, {"195", "335", "475"}}, Case{300, {"25", "60", "95"}}}) {
        PlotWebSpec s = six_points();
        s.width = c.width;
        EXPECT_EQ(column(elements(plot_web::scatter::render(s), "circle", "r=\"4\""), "cx"), c.circles);
    }
    PlotWebSpec s = six_points();
    s.title = "Services <b>";
    s.x_label = "Latency";
    s.y_label = "Load \"%\"";
    const std::string p = plot_web::scatter::render(s);
    const auto title = elements(p, "text", "class=\"tw-ttl\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "720");
    EXPECT_EQ(title[0].text, "Services &lt;b&gt;");
    EXPECT_EQ(elements(p, "text", "class=\"tw-xl\"").at(0)["x"], "720");
    EXPECT_EQ(elements(p, "text", "class=\"tw-yl\"").at(0)["transform"], "rotate(-90,18,285)");
    EXPECT_NE(slots_of(p).at(0).html->find("<span>Load &quot;%&quot;</span>"), std::string::npos);
}

// Sizes and mark sizes at the ends of their ranges: every pixel value is
// summed in 64 bits and held to the 32-bit range.
TEST(PlotWebScatter, ExtremeSizes) {
    PlotWebSpec s = six_points();
    s.sizes = {1, 2, 3, 4, 5, 6};
    s.min_size = -1e308;
    s.max_size = 1e308;
    s.width = -2147483647 - 1;
    s.height = 2147483647;
    const std::string p = plot_web::scatter::render(s);
    const auto m = markers(p);
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[5]["r"], "2147483647");
    EXPECT_EQ(m[0]["r"], "0");  // 0 x infinity is not a number: radius 0
    EXPECT_EQ(elements(p, "svg").at(0)["width"], "-2147483648");
    // The size bars stand above huge radii: their tops are held at the 32-bit floor.
    for (const auto& bar : elements(p, "rect", "#0891b255")) EXPECT_EQ(bar["y"].front(), '-') << bar["y"];
}

// ---- radial -------------------------------------------------------------------

TEST(PlotWebRadial, LayoutAndWorkedExample) {
    const std::string p = plot_web::radial::render(six_points());
    const auto root = elements(p, "svg").at(0);
    EXPECT_EQ(root["id"], "pw");
    EXPECT_EQ(root["height"], "580");
    // A window narrower than the picture scales it down by its viewBox.
    EXPECT_EQ(root["viewBox"], "0 0 1440 580");
    EXPECT_FALSE(root.has("data-tw"));
    EXPECT_EQ(count(p, "<filter id=\"pw-glow\""), 1u);
    const auto rings = elements(p, "circle", "stroke-dasharray");
    EXPECT_EQ(column(rings, "r"), (Strings{"90.50", "137.00", "183.50", "230.00"}));
    EXPECT_EQ(column(rings, "cy"), (Strings(4, "300.00")));
    const auto spokes = elements(p, "line");
    EXPECT_EQ(column(spokes, "x1"), (Strings{"720.00", "758.11", "681.89"}));
    EXPECT_EQ(column(spokes, "y1"), (Strings{"256.00", "322.00", "322.00"}));
    EXPECT_EQ(column(spokes, "x2"), (Strings{"720.00", "919.19", "520.81"}));
    EXPECT_EQ(column(spokes, "y2"), (Strings{"70.00", "415.00", "415.00"}));

    const auto paths = elements(p, "path");
    EXPECT_EQ(column(paths, "d"),
              (Strings{"M 852.99,376.78 Q 708.08,334.52 520.81,415.00",  // the one peak link, G2 to G3
                       "M 720.00,256.00 Q 742.00,239.44 720.00,222.88", "M 819.89,357.67 Q 825.44,386.28 852.99,376.78",
                       "M 553.91,395.89 Q 526.36,386.39 520.81,415.00"}));
    EXPECT_EQ(column(paths, "stroke"), (Strings{"#ef553b1c", "#636efa50", "#ef553b50", "#00cc9650"}));

    const auto m = markers(p);
    EXPECT_EQ(column(m, "data-idx"), (Strings{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(m[0]["cx"] + "," + m[0]["cy"] + " r" + m[0]["r"], "720.00,256.00 r6.00");
    EXPECT_EQ(m[5]["cx"] + "," + m[5]["cy"] + " r" + m[5]["r"], "520.81,415.00 r22.00");
    const auto halos = elements(p, "circle", "url(#pw-glow)");
    EXPECT_EQ(halos[0]["r"], "16.00");
    EXPECT_EQ(halos[5]["r"], "32.00");

    const auto labels = elements(p, "text", "font-size=\"8.5\"");
    EXPECT_EQ(texts(labels), (Strings{"G1", "G2", "G3"}));
    EXPECT_EQ(column(labels, "x"), (Strings{"720.00", "938.24", "501.76"}));
    EXPECT_EQ(column(labels, "y"), (Strings{"52.00", "430.00", "430.00"}));
    EXPECT_EQ(column(labels, "text-anchor"), (Strings{"middle", "start", "end"}));
    EXPECT_EQ(count(p, "r=\"36.00\" fill=\"none\" stroke=\"#6366f118\""), 1u);
    EXPECT_EQ(count(p, "class=\"tw-ttl\""), 0u);

    const auto slots = slots_of(p);
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[3].title, "D");
    EXPECT_TRUE(slots[3].kv.empty());
    EXPECT_EQ(*slots[3].html,
              "<div class=\"pw-ap\" style=\"background:#ef553b22;color:#ef553b;border:1px solid #ef553b44\">G2</div>"
              "<div class=\"pw-mr\"><div class=\"pw-ml\"><span>X</span><span style=\"color:#94a3b8\">55.0</span></div>"
              "<div class=\"pw-mbg\"><div class=\"pw-mb\" style=\"width:58%;background:#e11d48\"></div></div></div>"
              "<div class=\"pw-mr\"><div class=\"pw-ml\"><span>Y</span><span style=\"color:#94a3b8\">55.0</span></div>"
              "<div class=\"pw-mbg\"><div class=\"pw-mb\" style=\"width:68%;background:#6366f1\"></div></div></div>");
    EXPECT_NE(p.find("</svg>" + std::string(plot_web::common::CARD_STYLE)), std::string::npos);
}

TEST(PlotWebRadial, SizeRows) {
    PlotWebSpec s = six_points();
    s.sizes = {1, 2, 3, 4, 5, 6};
    auto slots = slots_of(plot_web::radial::render(s));
    for (const auto& slot : slots) EXPECT_EQ(count(*slot.html, "<span>Taille</span>"), 1u);
    EXPECT_NE(slots[3].html->find("<span>Taille</span><span style=\"color:#94a3b8\">4.00</span>"), std::string::npos);
    EXPECT_EQ(bar_widths(*slots[3].html), (Strings{"58", "68", "60"}));
    s.sizes.pop_back();
    for (const auto& slot : slots_of(plot_web::radial::render(s))) EXPECT_EQ(count(*slot.html, "Taille"), 0u);
}

TEST(PlotWebRadial, EqualValuesAndLogScale) {
    PlotWebSpec flat_y = six_points();
    flat_y.y.assign(6, 7);
    const std::string p = plot_web::radial::render(flat_y);
    EXPECT_EQ(column(markers(p), "r"), (Strings(6, "14.00")));
    EXPECT_EQ(column(elements(p, "circle", "url(#pw-glow)"), "r"), (Strings(6, "24.00")));
    for (const auto& slot : slots_of(p)) EXPECT_EQ(bar_widths(*slot.html).at(1), "50");
    // Every point qualifies, so each group's peak is its last member: three
    // peaks, three links.
    EXPECT_EQ(elements(p, "path", "1c\"").size(), 3u);

    PlotWebSpec flat_x = six_points();
    flat_x.x.assign(6, 3);
    const plot_web::radial::Layout l = plot_web::radial::lay_out(flat_x, 6);
    const auto pos = plot_web::radial::point_pos(l, 0);
    EXPECT_DOUBLE_EQ(pos.y, 300 - 137.0);
    const std::string q = plot_web::radial::render(flat_x);
    for (const auto& slot : slots_of(q)) EXPECT_EQ(bar_widths(*slot.html).at(0), "50");
    // The arc's control point lies on the spoke at radius 137, moved 22 pixels sideways.
    EXPECT_EQ(elements(q, "path", "#636efa50").at(0)["d"], "M 720.00,163.00 Q 742.00,163.00 720.00,163.00");

    PlotWebSpec log = six_points();
    log.x = {1, 10, 100};
    log.y = {1, 2, 3};
    log.labels = {"a", "b", "c"};
    log.groups = {"g", "g", "g"};
    log.log_scale = true;
    const auto slots = slots_of(plot_web::radial::render(log));
    EXPECT_EQ(bar_widths(*slots[0].html).at(0), "0");
    EXPECT_EQ(bar_widths(*slots[1].html).at(0), "50");
    EXPECT_EQ(bar_widths(*slots[2].html).at(0), "100");
    EXPECT_NE(slots[0].html->find(">1.00</span>"), std::string::npos);
    EXPECT_NE(slots[2].html->find(">100.0</span>"), std::string::npos);

    // Zero and negative x sit at log10(1e-9) = -9.
    log.x = {0, -5, 1};
    const plot_web::radial::Layout ll = plot_web::radial::lay_out(log, 3);
    EXPECT_EQ(ll.scale_x, (std::vector<double>{-9, -9, 0}));
}

TEST(PlotWebRadial, GroupsChainsAndLabels) {
    PlotWebSpec four;
    four.x = {1, 2, 3, 4, 5, 6};
    four.y = {1, 2, 3, 4, 5, 6};
    four.labels = {"a", "b", "c", "d", "e", "f"};
    four.groups = {"north_east", "s", "a&b", "w", "north_east", "north_east"};
    const std::string p = plot_web::radial::render(four);
    const auto labels = elements(p, "text", "font-size=\"8.5\"");
    EXPECT_EQ(column(labels, "text-anchor"), (Strings{"middle", "start", "middle", "end"}));
    EXPECT_EQ(texts(labels), (Strings{"north east", "s", "a&amp;b", "w"}));
    EXPECT_EQ(elements(p, "path", "50\"").size(), 2u);  // three points of one group: two arcs
    const auto slots = slots_of(p);
    EXPECT_NE(slots[0].html->find(">north east</div>"), std::string::npos);
    EXPECT_NE(slots[2].html->find(">a&amp;b</div>"), std::string::npos);

    PlotWebSpec single;
    single.x = {5};
    single.y = {5};
    single.labels = {"only"};
    single.groups = {""};
    single.title = "a<b";
    single.width = 200;
    single.height = 200;
    const std::string q = plot_web::radial::render(single);
    EXPECT_EQ(elements(q, "path").size(), 0u);
    EXPECT_EQ(column(markers(q), "data-idx"), (Strings{"0"}));
    EXPECT_EQ(column(elements(q, "circle", "stroke-dasharray"), "r"), (Strings{"53.00", "62.00", "71.00", "80.00"}));
    EXPECT_EQ(elements(q, "line").size(), 1u);
    const auto title = elements(q, "text", "class=\"tw-ttl\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "100.00");
    EXPECT_EQ(title[0].text, "a&lt;b");
    const auto one = slots_of(q);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(bar_widths(*one[0].html), (Strings{"50", "50"}));
}

// Peak links grow with the square of the peaked groups: they are written
// among the first thousand groups that have a peak.
TEST(PlotWebRadial, PeakLinksAmongTheFirstThousandPeakedGroups) {
    PlotWebSpec s;
    const std::size_t n = 1200;
    for (std::size_t i = 0; i < n; ++i) {
        s.x.push_back(static_cast<double>(i));
        s.y.push_back(i == 0 ? 0.0 : 1.0);  // group 0 has no peak
        s.labels.push_back("p");
        s.groups.push_back("g" + std::to_string(i));
    }
    const std::string p = plot_web::radial::render(s);
    EXPECT_EQ(count(p, "stroke-width=\"1\"/>") - 1, 999u * 1000u / 2);  // less the centre ring
    // The first link joins the first two peaked groups, 1 and 2.
    const plot_web::radial::Layout l = plot_web::radial::lay_out(s, n);
    const auto a = plot_web::radial::point_pos(l, 1);
    EXPECT_NE(p.find("<path d=\"M " + tarn::kit::fmt_f2(a.x) + "," + tarn::kit::fmt_f2(a.y)), std::string::npos);
}

// Render inputs the request reader never gives: NaN values are skipped for
// the ranges and give bars of 0 percent.
TEST(PlotWebRender, NotANumber) {
    PlotWebSpec s = six_points();
    s.x[1] = std::nan("");
    s.y[2] = std::nan("");
    s.sizes = {1, std::nan(""), 3, 4, 5, 6};
    for (const std::string& p : {plot_web::scatter::render(s), plot_web::radial::render(s)}) {
        const auto slots = slots_of(p);
        ASSERT_EQ(slots.size(), 6u);
        EXPECT_EQ(bar_widths(*slots[1].html).at(0), "0");
        EXPECT_EQ(bar_widths(*slots[2].html).at(1), "0");
        EXPECT_EQ(bar_widths(*slots[1].html).at(2), "0");
        EXPECT_NE(slots[1].html->find(">NaN</span>"), std::string::npos);
        EXPECT_EQ(bar_widths(*slots[5].html).at(0), "100");
    }
    // A NaN coordinate of the scatter sits on the plot's left edge.
    EXPECT_EQ(markers(plot_web::scatter::render(s)).at(1)["cx"], "90");
}

// Requests end to end through the entry: each gives its page or the empty
// text, never a crash.
TEST(PlotWebBuild, BadRequests) {
    struct Case {
        std::string request;
        std::size_t markers;
    };
    const std::string base = R"("y":[4,5,6])";
    const std::string points = base + R"(,"x":[1,2,3],"labels":["a","b","c"])";
    for (const Case& c : {
             Case{"not json", 0},
             Case{"{}", 0},
             Case{R"({"x":[1,2],"y":[1,2],"categories":["p","q"]})", 0},
             Case{"{" + points + R"(,"sizes":[1],"min_size":1e308,"max_size":-1e308})", 3},
             Case{"{" + points + R"(,"width":0,"height":-1,"variant":"radial"})", 3},
             Case{"{" + points + R"(,"width":-2147483648,"height":2147483647})", 3},
             Case{"{" + base +
                      R"(,"labels":["a","b","c"],"categories":["a","b","c"],"log_scale":true,"x":[0,-1,-2],)"
                      R"("variant":"spider"})",
                  3},
             Case{"{" + base + R"(,"x":[1,2,3],"title":"</script><b>\"'","labels":["</script>","é","€"]})", 3},
         }) {
        const std::string page = tarn::html::page_text(&plot_web::build, c.request);
        EXPECT_EQ(markers(page).size(), c.markers) << c.request;
        EXPECT_EQ(count(page, "</script><b>"), 0u);
    }
}

}  // namespace

// A group's name stands on a halo of the ground only where a point's disc
// reaches under it: the point of largest x sits at the spoke's end.
TEST(PlotWebRadial, NamesOnDiscsTakeAHalo) {
    struct Case {
        double max_size;
        Strings halos;  // the names' stroke, per group
    };
    for (const Case& c : {Case{12, {"<missing>", "<missing>", "<missing>"}}, Case{90, {"<missing>", "<missing>", "#ffffff"}}}) {
        PlotWebSpec s = six_points();
        s.max_size = c.max_size;
        const auto names = elements(plot_web::radial::render(s), "text", "font-size=\"8.5\"");
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(column(names, "stroke"), c.halos) << c.max_size;
    }
}
