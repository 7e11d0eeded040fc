// The ternary scatter: the entry's defaults and variants, the frame and the
// marks of every variant, from worked examples on the default picture.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/scatterternary/build.h"
#include "services/plot/statistical/scatterternary/common.h"
#include "services/plot/statistical/scatterternary/render_scatter_ternary_html.h"
#include "support/page_probe.h"

namespace ternary = tarn::scatterternary;
using Code = ternary::ScatterTernaryVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::column;
using tarn_test::elements;

namespace {

ternary::TernarySpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return ternary::fill_spec(std::move(args), std::move(title), opts);
}

struct VariantCase {
    std::string request;
    Code variant;
};

class TernaryVariantOf : public ::testing::TestWithParam<VariantCase> {};

TEST_P(TernaryVariantOf, Request) { EXPECT_EQ(spec_of(GetParam().request).variant, GetParam().variant); }

INSTANTIATE_TEST_SUITE_P(Requests, TernaryVariantOf,
                         ::testing::Values(VariantCase{"{}", Code::Basic},
                                           VariantCase{R"({"variant":"sized"})", Code::Bubble},
                                           VariantCase{R"({"variant":"labelled"})", Code::Labeled},
                                           VariantCase{R"({"variant":"en_named"})", Code::Labeled},
                                           VariantCase{R"({"variant":"Bubble"})", Code::Basic}));

TEST(TernaryEntry, Defaults) {
    const ternary::TernarySpec s =
        spec_of(R"({"x_label":"","z_label":"Clay","width":900,"x_values":[1],"y_values":[2],"z_values":[3]})");
    EXPECT_EQ(s.x_label, "A");
    EXPECT_EQ(s.y_label, "B");
    EXPECT_EQ(s.z_label, "Clay");
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.height, 640);
    EXPECT_EQ(s.point_size, 4.0);
    EXPECT_EQ(s.x, (std::vector<double>{1}));
    EXPECT_EQ(s.z, (std::vector<double>{3}));
}

TEST(TernaryFrame, GeometryAndMapping) {
    ternary::TernarySpec s;
    s.title = "T";
    ternary::common::TernaryGeometry g = ternary::common::geometry_of(s);
    EXPECT_EQ(g.side, 588);
    EXPECT_EQ(g.left, 56);
    EXPECT_NEAR(g.base, 549.2229, 1e-3);
    const auto bl = ternary::common::place(g, 0, 0, 0);
    EXPECT_EQ(bl.x, g.left);
    EXPECT_EQ(bl.y, g.base);
    const auto a = ternary::common::place(g, 2, 2, 4), b = ternary::common::place(g, 0.25, 0.25, 0.5);
    EXPECT_DOUBLE_EQ(a.x, b.x);
    EXPECT_DOUBLE_EQ(a.y, b.y);
    s.title.clear();
    EXPECT_NEAR(ternary::common::geometry_of(s).base, 519.2229, 1e-3);
    s.title = "T";
    s.width = 1000;
    s.height = 400;
    g = ternary::common::geometry_of(s);
    EXPECT_NEAR(g.side, 351.0289, 1e-3);
    EXPECT_NEAR(g.left, 324.4856, 1e-3);
    EXPECT_NEAR(g.base, 344.0, 1e-9);
}

ternary::TernarySpec five_rows(Code variant) {
    ternary::TernarySpec s;
    s.title = "Soils & more";
    s.point_size = 4;
    s.variant = variant;
    s.x = {0.7, 0.2, 0.1, 0.4, 0.33};
    s.y = {0.2, 0.6, 0.1, 0.3, 0.33};
    s.z = {0.1, 0.2, 0.8, 0.3, 0.34};
    return s;
}

TEST(TernaryPage, FrameOfTheDefaultPicture) {
    ternary::TernarySpec s = five_rows(Code::Basic);
    s.z_label = "<c";
    const std::string page = ternary::render_scatter_ternary_html(s);
    EXPECT_NE(
        page.find(
            R"(<polygon points="350.00,40.00 644.00,549.22 56.00,549.22" fill="none" stroke="#334155" stroke-width="1.4"/>)"),
        std::string::npos);
    const auto grid = elements(page, "line", "stroke=\"#e2e8f0\"");
    ASSERT_EQ(grid.size(), 12u);
    EXPECT_EQ(column(grid, "x1")[0] + " " + grid[0]["y1"] + " " + grid[0]["x2"] + " " + grid[0]["y2"],
              "114.80 447.38 585.20 447.38");
    EXPECT_EQ(grid[1]["x1"] + " " + grid[1]["y1"] + " " + grid[1]["x2"] + " " + grid[1]["y2"],
              "408.80 141.84 173.60 549.22");
    const auto corners = elements(page, "text", "font-size=\"12\"");
    // The apex's name beside the apex, below the title's line (y 22).
    EXPECT_EQ(column(corners, "x"), (Strings{"359.00", "652.00", "48.00"}));
    EXPECT_EQ(column(corners, "y"), (Strings{"44.00", "553.22", "553.22"}));
    EXPECT_EQ(tarn_test::texts(corners), (Strings{"A", "B", "&lt;c"}));
    EXPECT_NE(page.find(">Soils &amp; more</text>"), std::string::npos);
    EXPECT_EQ(tarn_test::data_tw(page), "");
}

TEST(TernaryPage, BasicMarks) {
    const std::string page = ternary::render_scatter_ternary_html(five_rows(Code::Basic));
    EXPECT_NE(
        page.find(
            R"(<circle data-idx="0" cx="379.40" cy="192.77" r="4.00" fill="#636efa" fill-opacity="0.75" stroke="#fff" stroke-width="0.8"/>)"),
        std::string::npos);
    EXPECT_EQ(elements(page, "circle", "data-idx").size(), 5u);
}

TEST(TernaryPage, BubbleRadiiAndColours) {
    ternary::TernarySpec s = five_rows(Code::Bubble);
    s.color_values = {5, 20, 45, 12, 30};
    const auto dots = elements(ternary::render_scatter_ternary_html(s), "circle", "data-idx");
    EXPECT_EQ(column(dots, "r"), (Strings{"4.00", "9.25", "18.00", "6.45", "12.75"}));
    EXPECT_EQ(column(dots, "fill"), (Strings{"#636efa", "#ef553b", "#00cc96", "#ab63fa", "#ffa15a"}));
    EXPECT_EQ(dots[2]["cx"] + " " + dots[2]["cy"], "144.20 498.30");
    s.color_values = {5, 20, 45, 12};
    EXPECT_EQ(column(elements(ternary::render_scatter_ternary_html(s), "circle", "data-idx"), "r"),
              (Strings{"4.00", "4.00", "4.00", "4.00", "4.00"}));
    s.color_values = {3, 3, 3, 3, 3};
    s.palette = {0x111111, 0x222222};
    const auto equal = elements(ternary::render_scatter_ternary_html(s), "circle", "data-idx");
    EXPECT_EQ(column(equal, "r"), (Strings{"4.00", "4.00", "4.00", "4.00", "4.00"}));
    EXPECT_EQ(column(equal, "fill"), (Strings{"#111111", "#222222", "#111111", "#222222", "#111111"}));
}

TEST(TernaryPage, LabelsCutBeforeEscaping) {
    ternary::TernarySpec s = five_rows(Code::Labeled);
    s.labels = {"Alpha", "abcdefghijklmnopqrst",
                "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "ab&defghijklmnop"};
    const auto labels = elements(ternary::render_scatter_ternary_html(s), "text", "font-size=\"9.5\"");
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0]["x"] + " " + labels[0]["y"], "386.40 195.77");
    EXPECT_EQ(tarn_test::texts(labels),
              (Strings{"Alpha", "abcdefghijklmn", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                       "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "ab&amp;defghijklmn"}));
    s.labels.resize(2);
    EXPECT_EQ(elements(ternary::render_scatter_ternary_html(s), "text", "font-size=\"9.5\"").size(), 2u);
}

TEST(TernaryPage, NoRowsAndOddInput) {
    ternary::TernarySpec s = five_rows(Code::Basic);
    s.y.clear();
    EXPECT_TRUE(ternary::render_scatter_ternary_html(s).empty());
    EXPECT_EQ(elements(tarn::html::page_text(&ternary::build, R"({"x":[1,2,3,4,5],"y":[1,2,3,4],"z":[1,2,3,4,5,6]})"),
                       "circle", "data-idx")
                  .size(),
              4u);
    // A side of zero or less and negative radii: written as computed.
    s = five_rows(Code::Bubble);
    s.width = 50;
    s.point_size = -2;
    const std::string tiny = ternary::render_scatter_ternary_html(s);
    EXPECT_NE(tiny.find("r=\"-2.00\""), std::string::npos);
    EXPECT_EQ(elements(tiny, "line", "stroke=\"#e2e8f0\"").size(), 12u);
}

struct OddRow {
    double a, b, c;
};

class TernaryRowLeftOut : public ::testing::TestWithParam<std::tuple<OddRow, Code>> {};

// A row that is no composition has no place in the triangle: every variant
// leaves it out (its neighbours keep their indices) and the page says so,
// where a zero, negative or NaN sum once put it millions of pixels away.
TEST_P(TernaryRowLeftOut, AndThePageSaysSo) {
    const auto [row, variant] = GetParam();
    ternary::TernarySpec s = five_rows(variant);
    s.labels = {"a", "b", "c", "d", "e"};
    s.x[1] = row.a;
    s.y[1] = row.b;
    s.z[1] = row.c;
    const std::string page = ternary::render_scatter_ternary_html(s);
    const auto dots = elements(page, "circle", "data-idx");
    EXPECT_EQ(column(dots, "data-idx"), (Strings{"0", "2", "3", "4"}));
    for (const auto& d : dots) {
        EXPECT_GE(std::stod(d["cx"]), 56.0);
        EXPECT_LE(std::stod(d["cx"]), 644.0);
    }
    if (variant == Code::Labeled) {
        EXPECT_EQ(tarn_test::texts(elements(page, "text", "font-size=\"9.5\"")), (Strings{"a", "c", "d", "e"}));
    }
    const auto note = elements(page, "text", "class=\"tw-note\"");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(tarn_test::texts(note)[0], "1 of 5 rows left out: a share below 0, not a number or all 0");
    EXPECT_EQ(note[0]["x"] + " " + note[0]["y"], "56.00 571.22");  // under the corners' names at 553.22
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Rows, TernaryRowLeftOut,
                         ::testing::Combine(::testing::Values(OddRow{-0.2, 0.6, 0.6}, OddRow{0, 0, 0},
                                                              OddRow{NaN, 0.5, 0.5}, OddRow{1, INF, 0},
                                                              OddRow{-1, -1, -1}, OddRow{1e308, 1e308, 1e308}),
                                            ::testing::Values(Code::Basic, Code::Bubble, Code::Labeled)));

TEST(TernaryPage, EveryRowAComposition) {
    // Shares of any size, 1e-9 or 1e12, are compositions: no note.
    ternary::TernarySpec s = five_rows(Code::Labeled);
    s.x = {1e-9, 1e12, 0, 0, 1};
    s.y = {1e-9, 1e12, 1, 0, 0};
    s.z = {1e-9, 1e12, 0, 1, 0};
    const std::string page = ternary::render_scatter_ternary_html(s);
    EXPECT_EQ(elements(page, "circle", "data-idx").size(), 5u);
    EXPECT_TRUE(elements(page, "text", "class=\"tw-note\"").empty());
}

}  // namespace
