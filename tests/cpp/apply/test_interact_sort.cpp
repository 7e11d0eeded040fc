/*
 * Checks how sort orders, group positions and bar factors are written as script settings ahead of
 * the code that uses them. Unknown words are replaced by a default rather than refused, and a page
 * without a body end is returned unchanged.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "services/plot/apply/bar_scale.h"
#include "services/plot/apply/interact_sort.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><body><svg></svg></body></html>";

TEST(InteractSort, OrdersAndPositionsTakeTheirDefaults) {
    EXPECT_NE(apply_sort_by(std::string(PAGE), "alpha_desc").find("<script>window.__tw_sort__=\"alpha_desc\";"),
              std::string::npos);
    EXPECT_NE(apply_sort_by(std::string(PAGE), "random").find("window.__tw_sort__=\"desc\";"), std::string::npos);
    // Matching is case sensitive, so "Asc" is unknown and gives the default, the opposite order.
    EXPECT_EQ(sort_order("Asc"), "desc");
    EXPECT_EQ(group_position("left"), "left");
    EXPECT_EQ(group_position(""), "top");
    EXPECT_NE(apply_group(std::string(PAGE), "g</script>", "middle")
                  .find("<script>window.__tw_group_name__=\"g\\u003c/script>\";window.__tw_group_pos__=\"top\";"),
              std::string::npos);
    EXPECT_EQ(apply_group("no body", "g", "top"), "no body");
}

TEST(BarScale, FactorsWithFourDecimals) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Factors are rounded but not clamped: -1 stays, and 0.00004 rounds down to 0.0000.
    EXPECT_EQ(bar_scale_factors(std::vector<double>{2, 0.5, 1.0004, -1, 0.00004}),
              "[2.0000,0.5000,1.0004,-1.0000,0.0000]");
    // These are JavaScript's own spellings; printf's nan and inf would be undefined names in the
    // script.
    EXPECT_EQ(bar_scale_factors(std::vector<double>{nan, inf, -inf}), "[NaN,Infinity,-Infinity]");
    EXPECT_EQ(bar_scale_factors({}), "[]");
    EXPECT_NE(
        apply_bar_scale(std::string(PAGE), std::vector<double>{1.5}).find("<script>window.__tw_bar_scale__=[1.5000];"),
        std::string::npos);
}

}  // namespace
