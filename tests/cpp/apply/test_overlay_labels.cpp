/*
 * Checks the label overlays through the script text they add to a page. Two helpers cut that text
 * apart around the assignment of a feature's global: one returns the settings after it, the other
 * the code before it. The tests use them to pin bounds and escaping, to show which overlays open
 * with the same code, and to follow overlays that are stacked or reach into an embedded page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "services/plot/apply/overlay_labels.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg data-tw=\"50,36,700,360\"></svg></body></html>";

// The assignment `window.__tw_<feature>__=...` up to its closing ";".
std::string config(const std::string& page, std::string_view feature) {
    const std::string global = "window.__tw_" + std::string(feature) + "__=";
    // A missing feature gives an empty string, which then fails against the wanted settings
    // instead of throwing from substr.
    const std::size_t a = page.find(global);
    if (a == std::string::npos) return {};
    // The search stops at the first "};" and the +1 keeps its brace but drops the semicolon. For
    // {"asc":true}; the result is the 12 characters {"asc":true}. A value that itself held "};"
    // would be cut short, so the cases avoid it.
    return page.substr(a + global.size(), page.find("};", a) + 1 - a - global.size());
}

// The text between "<script>" and the assignment of the feature's global.
std::string prelude(const std::string& page, std::string_view feature) {
    const std::size_t a = page.find("window.__tw_" + std::string(feature) + "__=");
    // Searching backwards from the assignment finds the script element that holds it, even when
    // others come earlier on the page; the 8 below is the length of "<script>".
    const std::size_t s = page.rfind("<script>", a);
    return page.substr(s + 8, a - s - 8);
}

TEST(OverlayLabels, ConfigurationsAndBounds) {
    const std::string P(PAGE);
    // Decimals are held to 0..100, so -3 gives 0 and 101 gives 100. A badge count of 0 is raised
    // to 1, and the largest 64-bit count keeps every digit. The error bar multiplier loses its
    // sign, so -1.5 gives 1.5 and minus infinity gives inf, while NaN stays. A line break is
    // escaped, but U+2028 is written as it is.
    const std::pair<std::string, std::string> cases[] = {
        {config(apply_value_labels(P, 2, "#475569"), "value_labels"), R"({"d":2,"c":"#475569"})"},
        {config(apply_value_labels(P, -3, "red"), "value_labels"), R"({"d":0,"c":"red"})"},
        {config(apply_value_labels(P, 2147483647, "red"), "value_labels"), R"({"d":100,"c":"red"})"},
        {config(apply_pct_of_total(P, 101, "</script>"), "pct_of_total"), R"({"d":100,"c":"\u003c/script>"})"},
        {config(apply_delta_labels(P, "a\"b", "c\\"), "delta_labels"), R"({"pc":"a\"b","nc":"c\\"})"},
        {config(apply_diff_from_mean(P, "#22c55e", "#ef4444"), "diff_from_mean"), R"({"pc":"#22c55e","nc":"#ef4444"})"},
        {config(apply_rank_badges(P, 0, "#6366f1"), "rank_badges"), R"({"n":1,"c":"#6366f1"})"},
        {config(apply_rank_badges(P, 18446744073709551615u, "x"), "rank_badges"),
         R"({"n":18446744073709551615,"c":"x"})"},
        {config(apply_rank_labels(P, true), "rank_labels"), R"({"asc":true})"},
        {config(apply_rank_labels(P, false), "rank_labels"), R"({"asc":false})"},
        {config(apply_error_bars(P, "#475569", -1.5), "error_bars"), R"({"m":1.5,"c":"#475569"})"},
        {config(apply_error_bars(P, "", 2.0), "error_bars"), R"({"m":2,"c":""})"},
        {config(apply_error_bars(P, "", std::nan("")), "error_bars"), R"({"m":NaN,"c":""})"},
        {config(apply_error_bars(P, "", -std::numeric_limits<double>::infinity()), "error_bars"),
         R"({"m":inf,"c":""})"},
        {config(apply_box_annotate(P, "line\nbreak\u2028"), "box_annotate"), "{\"c\":\"line\\nbreak\u2028\"}"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(OverlayLabels, SixMethodsShareOnePrelude) {
    const std::string P(PAGE);
    const std::string shared = prelude(apply_value_labels(P, 0, ""), "value_labels");
    // Without this check the comparisons below would also pass if every prelude were empty.
    EXPECT_NE(shared.find("window.__twStackClaim"), std::string::npos);
    EXPECT_EQ(prelude(apply_delta_labels(P, "", ""), "delta_labels"), shared);
    EXPECT_EQ(prelude(apply_pct_of_total(P, 1, ""), "pct_of_total"), shared);
    EXPECT_EQ(prelude(apply_diff_from_mean(P, "", ""), "diff_from_mean"), shared);
    EXPECT_EQ(prelude(apply_rank_badges(P, 3, ""), "rank_badges"), shared);
    EXPECT_EQ(prelude(apply_error_bars(P, "", 1), "error_bars"), shared);
    // These two open their script directly with the settings, so nothing stands before the
    // assignment.
    EXPECT_EQ(prelude(apply_rank_labels(P, false), "rank_labels"), "");
    EXPECT_EQ(prelude(apply_box_annotate(P, ""), "box_annotate"), "");
}

TEST(OverlayLabels, FragmentsStackInCallOrderAndReachEmbeddedPages) {
    const std::string once = apply_value_labels(std::string(PAGE), 0, "#475569");
    const std::string twice = apply_delta_labels(once, "#22c55e", "#ef4444");
    EXPECT_LT(twice.find("__tw_value_labels__"), twice.find("__tw_delta_labels__"));
    EXPECT_TRUE(twice.ends_with("</script></body></html>"));
    EXPECT_EQ(apply_value_labels("<svg></svg>", 0, "x"), "<svg></svg>");

    // The inner page is held escaped inside an attribute. It must get its own overlay, escaped the
    // same way, with quotes as &quot;, and the outer page gets a plain one after the frame.
    const std::string outer = "<body><iframe srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></iframe></body>";
    const std::string out = apply_rank_badges(outer, 3, "#6366f1");
    EXPECT_NE(out.find("srcdoc=\"&lt;body&gt;&lt;script&gt;"), std::string::npos);
    EXPECT_NE(out.find("window.__tw_rank_badges__={&quot;n&quot;:3"), std::string::npos);
    EXPECT_NE(out.find("</iframe><script>"), std::string::npos);
}

}  // namespace
