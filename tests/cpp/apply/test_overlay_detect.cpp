/*
 * Checks the overlays that mark features of a chart's data, such as outliers, crossings or
 * clusters. Each edit appends a script that starts by storing its settings on window, and the
 * cases compare that text after limits have been applied to the numbers. The order in the body is
 * fixed as well: picture, shared overlay kit, then the overlay's own script. Charts embedded in an
 * iframe get the script too, while markup without a body is left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "services/plot/apply/overlay_detect.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg></svg></body></html>";
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The configuration each overlay writes right after "<script>", bounds applied.
TEST(OverlayDetect, ConfigurationForms) {
    // The lambda hides the differing parameters of the edits, so one loop can run them all on the
    // same page.
    struct Case {
        std::function<std::string(std::string)> run;
        std::string_view head;
    };
    // Outlier and change point limits are at least 0.1, and NaN becomes 0.1 for outliers. The
    // Pareto share is held to 1..99, so 150 gives 99 and 0 gives 1, but NaN passes through. For
    // clusters the count comes first in the call and is at least 1; the distance is at least
    // 0.001, also for NaN. The crossing level has no lower bound, so -0.5 stays. Strings are
    // escaped for use inside a script.
    const Case cases[] = {
        {[](std::string p) { return apply_outliers(std::move(p), "#ef4444", 2.0); },
         R"(window.__tw_outliers__={"t":2,"c":"#ef4444"};)"},
        {[](std::string p) { return apply_outliers(std::move(p), "red", 0); },
         R"(window.__tw_outliers__={"t":0.1,"c":"red"};)"},
        {[](std::string p) { return apply_outliers(std::move(p), "red", NaN); },
         R"(window.__tw_outliers__={"t":0.1,"c":"red"};)"},
        {[](std::string p) { return apply_change_points(std::move(p), "#f97316", -4); },
         R"(window.__tw_change_points__={"t":0.1,"c":"#f97316"};)"},
        {[](std::string p) { return apply_turning_points(std::move(p), "a\"b", "</script>"); },
         R"(window.__tw_turning_points__={"pc":"a\"b","tc":"\u003c/script>"};)"},
        {[](std::string p) { return apply_threshold_crossings(std::move(p), "", "", INF); },
         R"(window.__tw_threshold_crossings__={"t":inf,"up":"","dn":""};)"},
        {[](std::string p) { return apply_threshold_crossings(std::move(p), "u", "d", -0.5); },
         R"(window.__tw_threshold_crossings__={"t":-0.5,"up":"u","dn":"d"};)"},
        {[](std::string p) { return apply_pareto_marker(std::move(p), "#ef4444", 150); },
         R"(window.__tw_pareto_marker__={"t":99,"c":"#ef4444"};)"},
        {[](std::string p) { return apply_pareto_marker(std::move(p), "#ef4444", 0); },
         R"(window.__tw_pareto_marker__={"t":1,"c":"#ef4444"};)"},
        {[](std::string p) { return apply_pareto_marker(std::move(p), "#ef4444", NaN); },
         R"(window.__tw_pareto_marker__={"t":NaN,"c":"#ef4444"};)"},
        {[](std::string p) { return apply_cluster(std::move(p), 0, 0); },
         R"(window.__tw_cluster__={"eps":0.001,"m":1};)"},
        {[](std::string p) { return apply_cluster(std::move(p), 3, 1.5); },
         R"(window.__tw_cluster__={"eps":1.5,"m":3};)"},
        {[](std::string p) { return apply_cluster(std::move(p), 2, NaN); },
         R"(window.__tw_cluster__={"eps":0.001,"m":2};)"},
    };
    for (const Case& c : cases) {
        const std::string out = c.run(std::string(PAGE));
        // The overlay kit (the marks' texts take their ink from it) comes first.
        const std::string start = "</script><script>" + std::string(c.head) + "(function(){";
        // The expected text begins with the end of the preceding script, so nothing may stand
        // between the kit and this overlay.
        EXPECT_NE(out.find(start), std::string::npos) << c.head;
        EXPECT_LT(out.find("<body><svg></svg><script>"), out.find("/*tw-overlay-kit*/")) << c.head;
        EXPECT_LT(out.find("/*tw-overlay-kit*/"), out.find(start)) << c.head;
        // The 29 characters are the end of the function call and the three closing tags, which
        // shows the script is the last thing in the body.
        EXPECT_EQ(out.substr(out.size() - 29), "\n})();</script></body></html>") << c.head;
    }
}

TEST(OverlayDetect, EveryEmbeddedChartAndNothingWithoutBody) {
    // The inner page is escaped inside srcdoc, so its copy of the script must be found in escaped
    // form, next to the plain one in the host page.
    const std::string framed = "<body><iframe srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></iframe></body>";
    const std::string out = apply_cluster(framed, 3, 1);
    EXPECT_NE(out.find("<script>window.__tw_cluster__="), std::string::npos);
    EXPECT_NE(out.find("&lt;script&gt;window.__tw_cluster__="), std::string::npos);
    // The bar has data an overlay could use, so only the lack of a body can be the reason that
    // nothing is added.
    const std::string bare = "<svg><rect data-idx=\"0\" data-v=\"1\"/></svg>";
    EXPECT_EQ(apply_outliers(bare, "red", 2), bare);
    EXPECT_EQ(apply_pareto_marker(bare, "red", 80), bare);
}

}  // namespace
