/*
 * Checks the edits that make a chart move or turn: a pulse on chosen marks, an entry animation and
 * a rotation by quarter turns. The pulse has two forms, a plain style rule when only marks and a
 * duration are given, and a script once a threshold is set. The cases pin which form is chosen,
 * which selector it uses and how out of range numbers are corrected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/apply/motion.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg width=\"9\"></svg></body></html>";
// The keyframes the edit must write verbatim ahead of the rule that uses them.
constexpr std::string_view K = "@keyframes tw-pulse{0%,100%{opacity:1}50%{opacity:.55}}";

TEST(Motion, PulseStyleForm) {
    // Without a list of marks the rule selects every element that has data-idx, and the style goes
    // in just before the head closes.
    const std::string out = apply_pulse(std::string(PAGE), std::nullopt, std::nullopt, std::nullopt, 2.0);
    EXPECT_EQ(out, "<html><head><style>" + std::string(K) +
                       "svg [data-idx]{animation:tw-pulse 2s ease-in-out infinite !important}</style></head><body>"
                       "<svg width=\"9\"></svg></body></html>");
    // The selectors keep the order of the list, here 2 before 0, and a duration of 0 is raised to
    // 0.1 seconds.
    const std::vector<std::uint64_t> order{2, 0};
    EXPECT_NE(apply_pulse(std::string(PAGE), order, std::nullopt, std::nullopt, 0)
                  .find("svg [data-idx=\"2\"],svg [data-idx=\"0\"]{animation:tw-pulse 0.1s "),
              std::string::npos);
    // An empty list means the same as no list, not "no marks"; negative durations are raised too.
    const std::vector<std::uint64_t> none;
    EXPECT_NE(apply_pulse(std::string(PAGE), none, std::nullopt, std::nullopt, -3)
                  .find("svg [data-idx]{animation:"
                        "tw-pulse 0.1s "),
              std::string::npos);
}

TEST(Motion, PulseScriptForms) {
    const std::vector<std::uint64_t> one{1};
    // With a threshold but no colour the list of marks plays no part, so the escaped selector must
    // not appear in the script.
    const std::string thr = apply_pulse(std::string(PAGE), one, 0.25, std::nullopt, 0.5);
    EXPECT_NE(thr.find("<script>(function(){var thr=0.25,d=0.5;"), std::string::npos);
    EXPECT_EQ(thr.find("data-idx=\\\"1"), std::string::npos);
    const std::string flash = apply_pulse(std::string(PAGE), one, 10, "red</script>", 2);
    EXPECT_NE(flash.find("var sel=\"svg [data-idx=\\\"1\\\"]\",c=\"red\\u003c/script>\",d=2,thr=10;"),
              std::string::npos);
    // With no list the script falls back to the elements that carry data-v, not data-idx.
    EXPECT_NE(apply_pulse(std::string(PAGE), std::nullopt, 5, "red", 2).find("var sel=\"svg [data-v]\""),
              std::string::npos);
}

TEST(Motion, AnimateAndRotate) {
    const std::string a = apply_animate(std::string(PAGE), 0);
    EXPECT_NE(a.find("svg path.tw-area{animation:tw-in 0ms ease-out both}</style></head>"), std::string::npos);
    // The guard on window keeps the script from running a second time in the same page.
    EXPECT_NE(a.find("if(window.__twa__)return;window.__twa__=1;"), std::string::npos);
    // Angles are wrapped into one turn and then snapped to the nearest quarter: -90 becomes 270
    // and -1 becomes 359, hence 0. Midpoints go up (45 to 90, 135 to 180, 225 to 270) except 315,
    // which stays at 270.
    const std::pair<std::int64_t, std::int32_t> turns[] = {{45, 90},  {315, 270}, {316, 0},   {-90, 270}, {720, 0},
                                                           {134, 90}, {135, 180}, {225, 270}, {44, 0},    {-1, 0}};
    for (const auto& [deg, snapped] : turns) EXPECT_EQ(snap_quarter_turn(deg), snapped) << deg;
    // Two full turns snap to 0, and then the page must come back untouched.
    EXPECT_EQ(apply_rotate(std::string(PAGE), 720), PAGE);
}

}  // namespace
