// The regression drawing: groups, curves, the equation badge and the legend.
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
using tarn_test::scatter_spec;

namespace {

std::string regression_page(std::vector<double> x, std::vector<double> y, std::string type = "linear",
                            std::vector<std::string> categories = {}) {
    scatter::ScatterSpec s = scatter_spec(std::move(x), std::move(y));
    s.variant = Code::Regression;
    s.regression_type = std::move(type);
    s.categories = std::move(categories);
    return scatter::render_scatter_variant_html(s);
}

std::vector<std::string> badges(const std::string& page) { return tarn_test::texts(elements(page, "text", "Menlo")); }

std::size_t curves(const std::string& page) { return elements(page, "path", "stroke-width=\"2.4\"").size(); }

TEST(ScatterRegression, EquationBadgesOfEachFit) {
    const std::string line = regression_page({0, 1, 2, 3}, {1, 3, 5, 7});
    EXPECT_EQ(badges(line), (Strings{"y = 2.000x + 1.000   R\xC2\xB2 = 1.000"}));
    EXPECT_EQ(elements(line, "rect", "rx=\"4\"")[0]["width"], "238");
    EXPECT_EQ(elements(line, "rect", "rx=\"4\"")[0]["stroke"], "#f43f5e");
    EXPECT_EQ(badges(regression_page({0, 1, 2}, {-1, 0, 1})), (Strings{"y = 1.000x + -1.000   R\xC2\xB2 = 1.000"}));
    EXPECT_EQ(badges(regression_page({-1, 0, 1, 2}, {1, 0, 1, 4}, "quadratic")),
              (Strings{"y = 1.000x\xC2\xB2 + 0.000x + 0.000"}));
    const std::string logistic = regression_page({1, 2, 3}, {0, 0, 0}, "logit");
    EXPECT_EQ(curves(logistic), 1u);
    EXPECT_EQ(badges(logistic).size(), 1u);
    EXPECT_EQ(badges(logistic)[0].rfind("p = \xCF\x83(", 0), 0u);
}

TEST(ScatterRegression, SixtyOneSamplesOverThePaddedRange) {
    const std::string page = regression_page({0, 1, 2, 3}, {1, 3, 5, 7});
    const auto path = elements(page, "path", "stroke-width=\"2.4\"");
    ASSERT_EQ(path.size(), 1u);
    const std::string d = path[0]["d"];
    EXPECT_EQ(d.rfind("M56 ", 0), 0u);
    EXPECT_EQ(tarn_test::count(d, "L"), 60u);
    EXPECT_EQ(d.substr(d.rfind('L'), 5), "L880 ");
}

TEST(ScatterRegression, NoCurveWhereNoFitExists) {
    const std::string one = regression_page({1}, {1});
    EXPECT_EQ(tarn_test::point_groups(one).size(), 1u);
    EXPECT_EQ(curves(one), 0u);
    EXPECT_TRUE(badges(one).empty());
    EXPECT_EQ(curves(regression_page({0, 0, 1}, {1, 2, 3}, "quadratic")), 0u);
    EXPECT_EQ(badges(regression_page({0, 1, 2, 3}, {0, 1, 4, 9}, "Quadratic"))[0].find("x\xC2\xB2"), std::string::npos);
    EXPECT_TRUE(regression_page({}, {1}).empty());
}

TEST(ScatterRegression, GroupsGetCurvesAndLegendRows) {
    // Fewer categories than points: one group.
    EXPECT_EQ(badges(regression_page({0, 1, 2, 3}, {1, 2, 3, 5}, "linear", {"a", "b", "a"})).size(), 1u);
    const std::string page = regression_page({0, 1, 2, 3, 4}, {1, 2, 3, 5, 9}, "linear", {"a", "b", "a", "b", "c"});
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,724,410");
    EXPECT_EQ(column(tarn_test::point_groups(page), "data-idx"), (Strings{"0", "2", "1", "3", "4"}));
    EXPECT_EQ(curves(page), 2u);  // c has one point
    EXPECT_TRUE(badges(page).empty());
    const auto rows = elements(page, "rect", "width=\"11\"");
    EXPECT_EQ(column(rows, "y"), (Strings{"38", "58", "78"}));
    EXPECT_EQ(column(rows, "x"), (Strings{"794", "794", "794"}));
    EXPECT_EQ(column(rows, "fill"), (Strings{"#636efa", "#ef553b", "#00cc96"}));
    // An empty group name keeps its row position and writes nothing.
    const std::string gap = regression_page({0, 1, 2, 3}, {1, 2, 3, 5}, "linear", {"", "b", "", "b"});
    EXPECT_EQ(column(elements(gap, "rect", "width=\"11\""), "y"), (Strings{"58"}));
}

}  // namespace
