/*
 * Checks how 3D charts take their background, size and axis labels from a JSON request, first on
 * the parsed options and then on a rendered scatter page.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/seaborn/_3d/frame.h"
#include "services/plot/seaborn/_3d/points.h"

namespace {

using tarn::_3d::background_of;

// A background that is present decides even when empty, so "" next to bg_color "#222222" gives no
// colour.
TEST(Frame3d, BackgroundChoice) {
    struct Case {
        const char* request;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {R"({})", std::nullopt},
        {R"({"background":"#111111","bg_color":"#222222"})", "#111111"},
        {R"({"bg_color":"#222222"})", "#222222"},
        {R"({"background":"","bg_color":"#222222"})", std::nullopt},
        {R"({"bg_color":""})", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(background_of(tarn::chart_input::parse_all(c.request).opts), c.expected) << c.request;
}

// The request sets only height and y_label, so the width falls back to 900, the x label stays
// empty and the z label becomes "Z".
TEST(Frame3d, SizesAndDefaultsReachThePage) {
    const std::string page = tarn::html::page_text(&tarn::_3d::build_scatter3d_chart,
                                                   R"({"x":[1,2],"y":[3,4],"z":[5,6],"height":300,"y_label":"north"})");
    EXPECT_NE(page.find("var W=900,H=300,"), std::string::npos);
    EXPECT_NE(page.find("var xl='',yl='north',zl='Z',ttl='';"), std::string::npos);
    EXPECT_NE(page.find("aspect-ratio:900/300"), std::string::npos);
}

}  // namespace
