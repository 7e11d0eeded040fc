// The pie dispatch: the settings of each single-pie form, the KPI centre
// texts, the two rings and the page around the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/pie/render_pie_html.h"
#include "support/page_probe.h"

namespace pie = tarn::pie;
using Code = pie::PieVariant::Code;
using tarn_test::elements;

namespace {

// Labels are made up only when none are given. A shorter list stays short, which the centre case
// of values 10 and 20 with the single label A relies on.
pie::PieSpec spec_with(Code variant, std::vector<double> values, std::vector<std::string> labels = {}) {
    pie::PieSpec s;
    s.variant = variant;
    s.values = std::move(values);
    s.labels = std::move(labels);
    if (s.labels.empty()) {
        for (std::size_t i = 0; i < s.values.size(); ++i) s.labels.push_back("L" + std::to_string(i));
    }
    return s;
}

struct KpiCase {
    double total;
    const char* text;
};

// Empty fixture: it only ties the parameter type to the suite, so that each total below runs and
// fails as a test of its own.
class KpiText : public ::testing::TestWithParam<KpiCase> {};

TEST_P(KpiText, ShortForm) { EXPECT_EQ(pie::kpi_text(GetParam().total), GetParam().text) << GetParam().total; }

// Below 100 one decimal is kept, from 100 on none: 99.5 stays while 150 has no point. The unit is
// chosen before rounding, so 999950 is still counted in thousands and reads 1000.0K. 7.25 and
// 100.5 are exact in binary, and as ties they go to the even digit: 7.2 and 100.
INSTANTIATE_TEST_SUITE_P(Totals, KpiText,
                         ::testing::Values(KpiCase{1300, "1.3K"}, KpiCase{150, "150"}, KpiCase{99.5, "99.5"},
                                           KpiCase{80, "80.0"}, KpiCase{12, "12.0"}, KpiCase{999'950, "1000.0K"},
                                           KpiCase{2'500'000, "2.5M"}, KpiCase{7.25e9, "7.2B"}, KpiCase{100.5, "100"},
                                           KpiCase{0, "0.0"}));

struct CentreCase {
    std::vector<double> values;
    std::vector<std::string> labels;
    std::string center_text;
    std::vector<std::string> texts;
};

class KpiCentre : public ::testing::TestWithParam<CentreCase> {};

// The filter on pointer-events catches the share texts as well as the two centre texts, so the
// expected list holds the shares first and the centre last.
TEST_P(KpiCentre, TotalOfTheNonNegativeValues) {
    auto s = spec_with(Code::Kpi, GetParam().values, GetParam().labels);
    s.center_text = GetParam().center_text;
    const std::string page = pie::render_pie_html(s);
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "pointer-events=\"none\"")), GetParam().texts);
}

// Shares and centre use different totals. With -50 and 80 the share is 80 / 30 = 267%, while the
// centre leaves out the -50 and shows 80.0. With one label for 10 and 20 only the first slice is
// drawn, as 100%, but the centre still counts both. A centre text of the caller's own replaces the
// number and leaves the TOTAL line.
INSTANTIATE_TEST_SUITE_P(
    Values, KpiCentre,
    ::testing::Values(CentreCase{{600, 700}, {}, "", {"46%", "54%", "1.3K", "TOTAL"}},
                      CentreCase{{-50, 80}, {}, "", {"267%", "80.0", "TOTAL"}},
                      CentreCase{{10, 20}, {"A"}, "", {"100%", "30.0", "TOTAL"}},
                      CentreCase{{150}, {}, "Sales", {"100%", "Sales", "TOTAL"}}));

TEST(PieForms, HolesOfEachForm) {
    struct Row {
        Code variant;
        // Ratio set on the spec; 0 leaves the hole to the form.
        double hole;
        const char* inner;  // inner arc radius; "" for a full pie
    };
    // A 720 x 440 picture without title: R = 0.42 x min(446.4, 396) = 166.32.
    for (const Row& r : {Row{Code::Donut, 0, "91.48"}, Row{Code::Kpi, 0, "103.12"}, Row{Code::Exploded, 0, ""},
                         Row{Code::Pattern, 0, ""}, Row{Code::Donut, 0.3, "49.90"}}) {
        // The expected radii are ratios of R = 166.32: 0.55 gives 91.48 for the donut, 0.62 gives
        // 103.12 for the KPI form, and the explicit 0.3 overrides the donut's own ratio with
        // 49.90.
        auto s = spec_with(r.variant, {1, 2});
        s.inner_radius_ratio = r.hole;
        const auto d = elements(pie::render_pie_html(s), "path", "data-idx").at(0)["d"];
        // The radius stands twice, as rx and ry. The outer arc has the same shape but reads
        // 166.32, so a match can only be the inner one.
        const std::string inner = std::string(" A") + r.inner + "," + r.inner;
        if (*r.inner) {
            EXPECT_NE(d.find(inner), std::string::npos) << int(r.variant) << " " << d;
        } else {
            // A slice without a hole starts at the centre, (0.31 x 720, 0.52 x 440). The 15
            // characters are the whole move command with its trailing space, so a pulled slice
            // would differ here.
            EXPECT_EQ(d.substr(0, 15), "M223.20,228.80 ") << int(r.variant);
        }
    }
    // The semi form: hole 0.45 of R = 0.46 x min(446.4, 1.7 x 440) = 205.34.
    const auto semi = elements(pie::render_pie_html(spec_with(Code::Semi, {1, 2})), "path", "data-idx").at(0)["d"];
    EXPECT_NE(semi.find(" A92.40,92.40 0 0,0 "), std::string::npos) << semi;
}

TEST(PieForms, ExplodedPullsTheRequestsLargestValue) {
    // The two nines are a tie on purpose: only one slice may move, and it has to be the earlier
    // one.
    auto s = spec_with(Code::Exploded, {5, 9, 9}, {"a", "b", "c"});
    // The lambda holds the spec by reference, so each call draws it with the sort order and pull
    // list set by then.
    auto starts = [&] {
        std::vector<std::string> out;
        for (const auto& p : elements(pie::render_pie_html(s), "path", "data-idx")) out.push_back(p["d"].substr(0, 15));
        return out;
    };
    const auto plain = starts();
    EXPECT_EQ(plain[0], "M223.20,228.80 ");
    EXPECT_NE(plain[1], "M223.20,228.80 ");  // the first 9 moves out
    EXPECT_EQ(plain[2], "M223.20,228.80 ");
    // Had the tie been settled or the index taken wrongly after sorting, another slice would move.
    s.sort_order = "asc";  // 5, 9 (b), 9 (c): b is still the pulled one, now second
    const auto sorted = starts();
    EXPECT_EQ(sorted[0], "M223.20,228.80 ");
    EXPECT_NE(sorted[1], "M223.20,228.80 ");
    EXPECT_EQ(sorted[2], "M223.20,228.80 ");
    // The list replaces the form's own choice of the largest value. It goes by drawn position, and
    // slices past its end stay at the centre.
    s.pull = {0.3};  // a list of one entry pulls only the first drawn slice
    const auto listed = starts();
    EXPECT_NE(listed[0], "M223.20,228.80 ");
    EXPECT_EQ(listed[1], "M223.20,228.80 ");
}

// Two directions are checked: the pattern form hatches without being given a name, and a named
// pattern also hatches the basic form, so hatching does not depend on the variant.
TEST(PieForms, PatternDefaultsToStripes) {
    const std::string page = pie::render_pie_html(spec_with(Code::Pattern, {1, 2}));
    EXPECT_NE(page.find(R"(<path d="M0,3 L10,3 M0,7 L10,7")"), std::string::npos);
    auto basic = spec_with(Code::Basic, {1, 2});
    basic.pattern = "dots";
    EXPECT_NE(pie::render_pie_html(basic).find("url(#tw-pat-0)"), std::string::npos);
}

// The 300 x 200 request is below the smallest picture and is raised to 420 x 320. Paths come outer
// ring first, so indices 0 to 2 are the outer slices and 3 and 4 the inner ones; the legend lists
// the outer three only.
TEST(PieNested, TwoRingsShareOneCentre) {
    auto s = spec_with(Code::Nested, {1, 1, 1});
    s.secondary_values = {2, 3};
    s.width = 300;
    s.height = 200;
    const std::string page = pie::render_pie_html(s);
    const auto svg = elements(page, "svg").at(0);
    EXPECT_EQ(svg["width"] + "x" + svg["height"], "420x320");
    const auto paths = elements(page, "path", "data-idx");
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[3]["data-idx"], "0");  // the inner ring counts again from 0
    EXPECT_EQ(paths[3]["fill"], "#ab63fa");  // and continues the colours: the fourth
    EXPECT_EQ(paths[3]["data-lbl"], "L0");   // labelled by the outer labels
    EXPECT_EQ(elements(page, "g", "data-legend").size(), 3u);
}

// With no secondary values the centre text is still drawn, at whole pixels: 0.31 x 420 = 130.2 and
// 0.52 x 320 = 166.4 give 130,166. The less-than sign must come out escaped, and the subtext is
// left out in this form.
TEST(PieNested, CentreTextWithoutInnerRing) {
    auto s = spec_with(Code::Nested, {1, 2});
    s.width = 300;
    s.height = 200;
    s.center_text = "Q<3";
    s.center_subtext = "not drawn";
    const auto centre = elements(pie::render_pie_html(s), "text", "font-size=\"22\"");
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(centre[0]["x"] + "," + centre[0]["y"], "130,166");
    EXPECT_EQ(centre[0].text, "Q&lt;3");
    EXPECT_EQ(pie::render_pie_html(s).find("not drawn"), std::string::npos);
}

// Labels are present, yet no legend appears, because the legend belongs to the outer ring and that
// one has no values.
TEST(PieNested, InnerRingAlone) {
    auto s = spec_with(Code::Nested, {});
    s.labels = {"x", "y"};
    s.secondary_values = {1, 1};
    const std::string page = pie::render_pie_html(s);
    EXPECT_TRUE(elements(page, "g", "data-legend").empty());
    EXPECT_EQ(elements(page, "path", "data-idx").size(), 2u);
    EXPECT_EQ(elements(page, "path", "data-idx").at(0)["stroke-width"], "1.5");
    s.secondary_values.clear();
    EXPECT_EQ(pie::render_pie_html(s).find("<svg"), std::string::npos);  // neither ring: the basic form, empty
}

// Series totals of 100 and 25 make the scaling visible: the second pie gets half the radius. With
// equal totals the comparison would hold even if neither picture were scaled.
TEST(PieForms, ProportionalIsSubplotsWithScaling) {
    auto s = spec_with(Code::Subplots, {});
    s.labels = {"a", "b"};
    s.series = {{50, 50}, {20, 5}};
    s.proportional = true;
    const std::string scaled = pie::render_pie_html(s);
    s.variant = Code::Proportional;
    // The flag is cleared so that the variant alone has to bring the scaling.
    s.proportional = false;
    const std::string proportional = pie::render_pie_html(s);
    EXPECT_EQ(tarn_test::column(elements(scaled, "path", "data-idx"), "d"),
              tarn_test::column(elements(proportional, "path", "data-idx"), "d"));
}

// A title takes 30 pixels from the top: the centre moves from y = 228.80 to 30 + 0.52 x 410 =
// 243.20 and R shrinks from 166.32 to 154.98, so the same slice gets another path. The title also
// becomes the page's own.
TEST(PieForms, TitleBand) {
    auto s = spec_with(Code::Donut, {1});
    const auto plain = elements(pie::render_pie_html(s), "path", "data-idx").at(0)["d"];
    s.title = "T";
    const std::string page = pie::render_pie_html(s);
    EXPECT_NE(elements(page, "path", "data-idx").at(0)["d"], plain);
    EXPECT_NE(page.find("<title>T</title>"), std::string::npos);
}

}  // namespace

// Slice outlines: kept while the narrowest slice that is not empty is three
// outline widths along its rim or more; else no slice has one, so that the
// fills show, toward the centre too. A 720 x 440 picture: R = 166.32, a rim
// of 1045 pixels, so that a slice below half a per cent is too narrow.
TEST(PieForms, OutlinesOnlyWhereTheNarrowestSliceHoldsThem) {
    struct Row {
        const char* what;
        Code variant;
        std::vector<double> values;
        const char* stroke;
        const char* width;  // "" where there is no outline
    };
    // 200 slices sit just under the limit: 1045 / 200 = 5.2 pixels against 3 x 1.8 = 5.4. The
    // sliver case has 1045 / 1001, about one pixel, and one such slice takes the outline from its
    // wide neighbour too.
    const std::vector<double> two_hundred(200, 1.0);
    for (const Row& r : {Row{"two slices", Code::Basic, {1, 2}, "#0d1117", "1.8"},
                         Row{"a ring", Code::Donut, {1, 2}, "#0d1117", "1.5"},
                         Row{"an empty slice draws nothing to cover", Code::Basic, {1, 0, 2}, "#0d1117", "1.8"},
                         Row{"two hundred even slices, 5.2 px each", Code::Basic, two_hundred, "none", ""},
                         Row{"a sliver of a thousandth", Code::Basic, {1000, 1}, "none", ""}}) {
        const auto slices = elements(pie::render_pie_html(spec_with(r.variant, r.values)), "path", "data-idx");
        // The zero value still yields a path, so the count equals the number of values; it is
        // merely left out when the narrowest slice is sought.
        ASSERT_EQ(slices.size(), r.values.size()) << r.what;
        for (const auto& slice : slices) {
            EXPECT_EQ(slice["stroke"], r.stroke) << r.what;
            EXPECT_EQ(slice.has("stroke-width"), *r.width != '\0') << r.what;
            if (*r.width) EXPECT_EQ(slice["stroke-width"], r.width) << r.what;
        }
    }
}
