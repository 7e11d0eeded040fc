/*
 * Checks how a chart page is reduced to one score and how several pages are laid out as ranked
 * cards, each in its own iframe. page_of makes the input pages, while score_texts and count read
 * the built page back as plain text. Ranking, gaps, medals and arrows follow from the scores, so
 * most expected values can be worked out from the numbers given to page_of. The literals include
 * inline styles, so a change of styling in the builder needs the same change here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/apply/compare_page.h"

namespace {

using namespace tarn::apply;

// A small chart page: a title element and one bar per value.
std::string page_of(const std::string& title, const std::vector<std::string>& values) {
    std::string p = "<html><head></head><body><svg data-tw=\"50,36,700,360\">";
    // An empty title leaves the element out altogether, which lets a test reach the builder's
    // fallback title.
    if (!title.empty()) p += "<text class=\"tw-ttl\">" + title + "</text>";
    for (std::size_t i = 0; i < values.size(); ++i)
        p += "<rect data-idx=\"" + std::to_string(i) + "\" data-v=\"" + values[i] + "\"/>";
    return p + "</svg></body></html>";
}

// The texts of the third badge spans, in page order.
std::vector<std::string> score_texts(const std::string& page) {
    // The span is known only by its exact style text; if that differs by one character, the list
    // comes back empty.
    constexpr std::string_view OPEN = "<span style='color:#94a3b8;font-weight:400;flex-shrink:0'>";
    std::vector<std::string> out;
    for (std::size_t at = page.find(OPEN); at != std::string::npos; at = page.find(OPEN, at + 1)) {
        const std::size_t start = at + OPEN.size();
        out.push_back(page.substr(start, page.find("</span>", start) - start));
    }
    return out;
}

std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    // The search moves on by one character, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ComparePage, ScoreReadsValuesThenYValuesByMetric) {
    // Three values count: 1 and 2 from data-v and 4 from data-y, giving sum 7, count 3 and mean 7
    // / 3. "abc", the 5 with a leading space and the hexadecimal text are not read as numbers.
    const std::string page =
        "<svg><rect data-v=\"1\"/><rect data-v=\"2\"/><rect data-v=\"abc\"/><circle data-y=\"4\"/>"
        "<rect data-v=\" 5\"/><rect data-v=\"0x10\"/></svg>";
    // Metric names match by exact case, and an unknown one such as "median" or "Sum" falls back to
    // the sum.
    const std::pair<const char*, double> cases[] = {
        {"sum", 7},        {"median", 7}, {"Sum", 7}, {"avg", 7.0 / 3},
        {"mean", 7.0 / 3}, {"count", 3},  {"max", 4}, {"min", 1},
    };
    for (const auto& [metric, score] : cases) EXPECT_DOUBLE_EQ(cmp_score(page, metric), score) << metric;
    EXPECT_EQ(cmp_score("<svg></svg>", "max"), 0);
    // The value has no closing quote, so it is not read and the score is that of an empty page.
    EXPECT_EQ(cmp_score("<rect data-v=\"3", "sum"), 0);
    // NaN values are skipped by max and min only.
    const std::string nans = "<rect data-v=\"nan\"/><rect data-v=\"-Infinity\"/>";
    EXPECT_EQ(cmp_score(nans, "max"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(cmp_score(nans, "sum")));
    // When NaN is the only value, min is left at infinity, whereas a page with no values at all
    // scores 0.
    EXPECT_EQ(cmp_score("<rect data-v=\"NaN\"/>", "min"), std::numeric_limits<double>::infinity());
}

TEST(ComparePage, RanksCardsWithMedalsGapsAndArrows) {
    // The sums are 60, 50 + 50 = 100 and 70, so the second page must move to the front. Its title
    // has spaces to be trimmed, and the third page has no title, so it is shown as "Chart".
    const std::vector<std::string> pages = {page_of("Sixty", {"60"}), page_of(" Sales ", {"50", "50"}),
                                            page_of("", {"70"})};
    const std::string out = build_compare_page(pages, {.arrows = true});
    // The second number is the distance to the leader, not to the card before: 100 - 70 = 30 and
    // 100 - 60 = 40.
    EXPECT_EQ(score_texts(out), (std::vector<std::string>{"sum 100.00", "sum 70.00 - 30.00", "sum 60.00 - 40.00"}));
    // With arrows on, a 36px column stands between neighbouring cards, so three cards need five
    // columns.
    EXPECT_NE(out.find("grid-template-columns:1fr 36px 1fr 36px 1fr;gap:12px;align-items:start\">"), std::string::npos);
    const std::size_t sales = out.find(">Sales</span>");
    const std::size_t untitled = out.find(">Chart</span>");
    const std::size_t sixty = out.find(">Sixty</span>");
    ASSERT_TRUE(sales != std::string::npos && untitled != std::string::npos && sixty != std::string::npos);
    EXPECT_TRUE(sales < untitled && untitled < sixty);
    EXPECT_LT(out.find("#fbbf24;flex-shrink:0'>#1"), out.find("#94a3b8;flex-shrink:0'>#2"));
    EXPECT_LT(out.find("#94a3b8;flex-shrink:0'>#2"), out.find("#dd8a3c;flex-shrink:0'>#3"));
    // 30 / 100 = 0.3 and 10 / 100 = 0.1.
    const std::string sep = "padding-top:36px;color:var(--tw-ink-soft,#475569);font:700 11px/1 system-ui'>";
    // Here the step between neighbours counts, as a share of the leader's score: 0.3 gives two
    // arrow signs and 0.1 gives one. Since sep ends where the separator's text starts, the search
    // for one sign can't match the separator that holds two.
    EXPECT_NE(out.find(sep + ">></div>"), std::string::npos);
    EXPECT_NE(out.find(sep + "></div>"), std::string::npos);
    EXPECT_EQ(count(out, sep), 2u);
    EXPECT_EQ(count(out, "<iframe srcdoc="), 3u);
    // The frames' pages are escaped inside srcdoc, so this search sees only the outer page, which
    // has no script of its own.
    EXPECT_EQ(out.find("<script"), std::string::npos);
}

TEST(ComparePage, SingleCardTiesNanAndMetricLabels) {
    const std::string one = build_compare_page(std::vector<std::string>{page_of("A", {"1"})}, {});
    EXPECT_NE(one.find("grid-template-columns:repeat(1, minmax(0, 1fr));"), std::string::npos);
    EXPECT_NE(one.find("#fbbf24;flex-shrink:0'>#1"), std::string::npos);
    // One card has no neighbour, so asking for arrows gives a single column. Equal offsets show
    // that the text before the column rule has the same length with and without arrows.
    EXPECT_EQ(build_compare_page(std::vector<std::string>{page_of("A", {"1"})}, {.arrows = true})
                  .find("grid-template-columns:1fr;"),
              one.find("grid-template-columns:repeat"));

    // Equal scores keep list order; a NaN score ranks after every number.
    const std::vector<std::string> pages = {page_of("N", {"nan"}), page_of("P", {"2"}), page_of("Q", {"2"}),
                                            page_of("R", {"-1"}), page_of("S", {"1"})};
    const std::string out = build_compare_page(pages, {});
    std::vector<std::size_t> at;
    // Sums of 2, 2, 1 and -1 put P, Q, S and R in that order, with N last although it came first
    // in the list.
    for (const char* t : {">P<", ">Q<", ">S<", ">R<", ">N<"}) at.push_back(out.find(t));
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(score_texts(out).back(), "sum NaN - NaN");
    EXPECT_NE(out.find("#a1a1aa;flex-shrink:0'>#?"), std::string::npos);

    // "mean" and "avg" share one label, "count" is shortened to n, and an unknown metric is
    // labelled as the sum it falls back to. A lone card is its own leader, so no gap follows the
    // score.
    const std::pair<const char*, const char*> labels[] = {
        {"mean", "avg 2.00"}, {"avg", "avg 2.00"}, {"count", "n 1.00"}, {"max", "max 2.00"}, {"median", "sum 2.00"}};
    for (const auto& [metric, text] : labels)
        EXPECT_EQ(score_texts(build_compare_page(std::vector<std::string>{page_of("A", {"2"})}, {.metric = metric})),
                  std::vector<std::string>{text});
}

TEST(ComparePage, RescalingScriptGoesIntoEveryFrameOnlyWithAPositiveReference) {
    const std::vector<std::string> pages = {page_of("A", {"100"}), page_of("B", {"200", "-3"})};
    struct Case {
        CompareOptions options;
        std::size_t scripts;
    };
    // The largest values are 100 and 200. Plain scaling takes 200 from all the pages, and scale_to
    // counts from zero, so 1 also gives 200. An index past the end wins over scale and leaves the
    // frames without a script.
    const Case cases[] = {
        {{.scale = true}, 2},
        {{.scale_to = 1}, 2},
        {{.scale = true, .scale_to = 2}, 0},  // past the end: no reference
        {{}, 0},
    };
    // The script sits inside srcdoc, so its tags are searched for in escaped form, and the number
    // in brackets is the reference.
    for (const Case& c : cases) EXPECT_EQ(count(build_compare_page(pages, c.options), "(200);&lt;/script&gt;"), c.scripts);
    // The largest value here is 0, which is not positive and can't serve as a reference, so no
    // frame gets the script.
    const std::vector<std::string> flat = {page_of("A", {"0"}), page_of("B", {"-2"})};
    EXPECT_EQ(build_compare_page(flat, {.scale = true}).find("&lt;script"), std::string::npos);
    // The first chart's largest value as the reference.
    EXPECT_EQ(count(build_compare_page(pages, {.scale_to = 0}), "(100);&lt;/script&gt;"), 2u);
}

}  // namespace
