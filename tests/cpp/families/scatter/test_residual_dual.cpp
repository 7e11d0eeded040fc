// The residual and dual-style drawings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/scatter/scatter_page_probe.h"
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"

namespace scatter = tarn::scatter;
using Code = scatter::ScatterVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::point_groups;
using tarn_test::scatter_spec;

namespace {

std::string residual_page(std::vector<double> x, std::vector<double> y, std::string type = "linear") {
    scatter::ScatterSpec s = scatter_spec(std::move(x), std::move(y));
    s.variant = Code::Residual;
    s.regression_type = std::move(type);
    return scatter::render_scatter_variant_html(s);
}

TEST(ScatterResidual, NothingToFitGivesNoPage) {
    EXPECT_TRUE(residual_page({1}, {1}).empty());
    EXPECT_TRUE(residual_page({1, 2}, {1}).empty());
    EXPECT_TRUE(residual_page({2, 2, 2}, {1, 2, 3}).empty());
    EXPECT_TRUE(residual_page({0, 0, 1}, {1, 2, 3}, "quadratic").empty());
    EXPECT_FALSE(residual_page({0, 0, 1}, {1, 2, 3}, "Quadratic").empty());  // a straight line fits
}

TEST(ScatterResidual, PointsAtTheirResidualsAroundTheZeroLine) {
    const std::string page = residual_page({0, 1, 2, 3}, {1, 3, 5, 8});
    const auto groups = point_groups(page);
    // The line y = 2.3x + 0.8 leaves 0.2, -0.1, -0.4, 0.3.
    EXPECT_EQ(column(groups, "data-kv-Residual"), (Strings{"0.20", "-0.10", "-0.40", "0.30"}));
    EXPECT_FALSE(groups[0].has("data-y"));
    const auto zero = elements(page, "line", "stroke-dasharray=\"6,4\"");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0]["y1"], "243");  // the middle of the 410-pixel plot below 38
    EXPECT_EQ(zero[0]["x2"], "880");
    // The y ticks come before the x ticks.
    EXPECT_LT(page.find("class=\"tw-yt\""), page.find("class=\"tw-xt\""));
}

TEST(ScatterResidual, PointsOnALineSitOnTheZeroLine) {
    const std::string page = residual_page({0, 1, 2, 3}, {1, 3, 5, 7});
    const std::string zero = elements(page, "line", "stroke-dasharray")[0]["y1"];
    for (const auto& mark : elements(page, "circle", "fill-opacity=\"0.70\"")) EXPECT_EQ(mark["cy"], zero);
}

TEST(ScatterDualStyle, HueColoursAndStyleShapes) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {1, 2, 3});
    s.variant = Code::DualStyle;
    s.categories = {"a", "b", "a"};
    s.categories2 = {"u", "u", "v"};
    const std::string page = scatter::render_scatter_variant_html(s);
    EXPECT_NE(page.find("<g data-idx=\"2\" data-x=\"3.00\" data-y=\"3.00\"><rect"), std::string::npos);
    EXPECT_EQ(elements(page, "rect", "fill-opacity=\"0.78\"")[0]["fill"], "#636efa");
    const auto headings = elements(page, "text", "fill=\"#64748b\"");
    EXPECT_EQ(tarn_test::texts(headings), (Strings{"HUE", "STYLE"}));
    EXPECT_EQ(column(headings, "y"), (Strings{"42", std::to_string(38 + 22 + 40 + 10)}));
    EXPECT_EQ(column(headings, "x"), (Strings{"740", "740"}));
    const auto style_names = elements(page, "text", "fill=\"#475569\"");
    EXPECT_EQ(tarn_test::texts(style_names), (Strings{"u", "v"}));
    EXPECT_EQ(column(style_names, "y"), (Strings{"128", "148"}));
    EXPECT_EQ(elements(page, "circle", "fill=\"#9ca3af\"")[0]["cy"], "124");
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,674,410");
}

TEST(ScatterDualStyle, WithoutListsBothHeadingsStay) {
    scatter::ScatterSpec s = scatter_spec({1, 2}, {1, 2});
    s.variant = Code::DualStyle;
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto headings = elements(page, "text", "fill=\"#64748b\"");
    EXPECT_EQ(column(headings, "y"), (Strings{"42", "70"}));
    EXPECT_EQ(column(elements(page, "circle", "fill-opacity=\"0.78\""), "fill"), (Strings{"#636efa", "#636efa"}));
}

TEST(ScatterDualStyle, NineStylesAndLongHues) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    s.variant = Code::DualStyle;
    s.categories = {"a-hue-text-of-twenty-bytes"};
    s.categories2 = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    s.stroke_width = 2;
    const std::string page = scatter::render_scatter_variant_html(s);
    EXPECT_NE(page.find("<g data-idx=\"8\" data-x=\"9.00\" data-y=\"9.00\"><circle"), std::string::npos);
    EXPECT_EQ(elements(page, "g", "data-legend")[0]["aria-label"], "a-hue-text-of-tw");
    EXPECT_EQ(elements(page, "circle", "fill-opacity=\"0.78\"")[0]["stroke-width"], "2.00");
}

}  // namespace
