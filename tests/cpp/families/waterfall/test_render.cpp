// The waterfall pages: the shared frame, the six vertical variants and the
// horizontal rows, checked on the demonstration request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/css_colour.h"
#include "services/plot/statistical/waterfall/render_waterfall_html.h"
#include "support/page_probe.h"
#include "support/scaled_pages.h"

namespace waterfall = tarn::waterfall;
using Code = waterfall::WaterfallVariant::Code;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

waterfall::WaterfallSpec demo(Code variant) {
    waterfall::WaterfallSpec s;
    s.variant = variant;
    s.labels = {"Start", "Q1", "Q2", "Q3", "End"};
    s.values = {100, 30, -15, 40, 155};
    return s;
}

std::string page_of(const waterfall::WaterfallSpec& s) { return waterfall::render_waterfall_html(s); }

// The picture alone, without the page shell's styles and scripts.
std::string picture(const std::string& page) {
    const std::size_t from = page.find("<svg");
    return from == std::string::npos ? std::string() : page.substr(from, page.find("</svg>") - from);
}

TEST(WaterfallRender, SharedFrame) {
    const std::string page = page_of(demo(Code::Basic));
    const auto ticks = elements(page, "text", "text-anchor=\"end\"");
    EXPECT_EQ(texts(ticks), (Texts{"0.00", "51.67", "103.33", "155.00", "206.67", "258.33", "310.00"}));
    EXPECT_EQ(column(ticks, "y"), (Texts{"432", "368", "304", "241", "177", "113", "50"}));
    const auto grid = elements(page, "line", "tw-gl");
    EXPECT_EQ(column(grid, "y1"), (Texts{"364", "300", "237", "173", "109", "46"}));
    EXPECT_EQ(count(picture(page), R"(class="tw-gl" style="display:none")"), 6u);
    EXPECT_EQ(grid[0]["x2"], "880");
    EXPECT_EQ(count(picture(page), R"(<line x1="60" y1="428" x2="880" y2="428" stroke="#6b7280" stroke-width="0.8"/>)"), 1u);
    EXPECT_EQ(count(picture(page), R"(<line x1="60" y1="46" x2="60" y2="428" stroke="#6b7280" stroke-width="1"/>)"), 1u);
    EXPECT_EQ(count(picture(page), R"( data-idx="2" data-y="-15.00" data-lbl="Q2")"), 1u);
    EXPECT_TRUE(elements(page, "svg", "data-tw=").empty());
    EXPECT_EQ(count(picture(page), "font-size=\"15\""), 0u);  // no title
}

// Names too many for their columns are fitted by the page, clear of the
// value ticks (the texts ending at their anchor) whose column the first of
// them reach under; names that fit carry no script.
TEST(WaterfallRender, CrowdedNamesKeepClearOfTheTicks) {
    waterfall::WaterfallSpec s = demo(Code::Basic);
    EXPECT_EQ(page_of(s).find("data-tw-names"), std::string::npos);
    s.labels.clear();
    for (int i = 0; i < 200; ++i) s.labels.push_back("C" + std::to_string(1000 + i));
    s.values.assign(200, 1);
    EXPECT_NE(page_of(s).find(R"(data-tw-names=".tw-xt" data-tw-clear="text[text-anchor='end']")"),
              std::string::npos);
}

struct VariantCase {
    const char* name;
    Code variant;
    const char* mark;       // tag of the marks with data attributes
    Texts first_two;        // "x y width height" or "x1 y1 x2 y2" of bars 0 and 2
    const char* fill;       // of bar 2 (falling)
    Texts value_labels;     // "x,y" of the value labels
};

class WaterfallVariants : public ::testing::TestWithParam<VariantCase> {};

std::string place(const tarn_test::Element& e, bool line) {
    return line ? e["x1"] + " " + e["y1"] + " " + e["x2"] + " " + e["y2"]
                : e["x"] + " " + e["y"] + " " + e["width"] + " " + e["height"];
}

TEST_P(WaterfallVariants, WorkedExample) {
    const VariantCase& c = GetParam();
    const std::string page = page_of(demo(c.variant));
    const auto marks = elements(page, c.mark, "data-idx");
    ASSERT_EQ(marks.size(), 5u);
    const bool line = std::string(c.mark) == "line";
    EXPECT_EQ((Texts{place(marks[0], line), place(marks[2], line)}), c.first_two);
    EXPECT_EQ(line ? marks[2]["stroke"] : marks[2]["fill"], c.fill);
    Texts labels;
    for (const auto& e : elements(page, "text", "font-size=\"8\"")) labels.push_back(e["x"] + "," + e["y"]);
    EXPECT_EQ(labels, c.value_labels);
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"9\" fill=\"#6b7280\">")).size(), 7u);  // the ticks
    // The five category labels are the x axis's, which rotate_labels turns.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"9\" fill=\"#6b7280\" class=\"tw-xt\">")),
              (Texts{"Start", "Q1", "Q2", "Q3", "End"}));
}

INSTANTIATE_TEST_SUITE_P(
    Demo, WaterfallVariants,
    ::testing::Values(
        VariantCase{"basic", Code::Basic, "rect", {"92 304 101 124", "420 267 101 19"}, "#f43f5e",
                    {"142,301", "306,264", "470,264", "634,234", "798,43"}},
        VariantCase{"stepped", Code::Stepped, "rect", {"60 304 164 124", "388 267 164 19"}, "#f43f5e",
                    {"142,301", "306,264", "470,264", "634,234", "798,43"}},
        VariantCase{"lollipop", Code::Lollipop, "line", {"142 428 142 304", "470 267 470 286"}, "#f43f5e",
                    {"142,294", "306,257", "470,257", "634,227", "798,36"}},
        VariantCase{"arrowed", Code::Arrowed, "rect", {"92 304 101 124", "420 267 101 19"}, "#f43f5e",
                    {"142,290", "306,253", "470,253", "634,223", "798,32"}},
        VariantCase{"delta", Code::Delta, "rect", {"92 304 101 124", "420 267 101 19"}, "#f43f5e",
                    {"142,288", "306,251", "470,251", "634,221", "798,30"}},
        VariantCase{"trend", Code::Trend, "rect", {"92 304 101 124", "420 267 101 19"}, "#f43f5e",
                    {"142,301", "306,264", "470,264", "634,234", "798,43"}}),
    [](const auto& info) { return info.param.name; });

TEST(WaterfallRender, VariantMarks) {
    const std::string basic = page_of(demo(Code::Basic));
    EXPECT_EQ(count(picture(basic), R"(<line x1="193" y1="304" x2="256" y2="304" stroke="#475569" stroke-width="1.3" stroke-dasharray="4,3"/>)"), 1u);
    EXPECT_EQ(count(picture(basic), "stroke-dasharray"), 4u);
    EXPECT_EQ(count(picture(page_of(demo(Code::Stepped))), "stroke-dasharray"), 0u);

    const auto heads = elements(page_of(demo(Code::Arrowed)), "polygon");
    EXPECT_EQ(column(heads, "points")[1], "306,259 256,267 356,267");
    EXPECT_EQ(column(heads, "points")[2], "470,294 420,286 520,286");

    const auto pct = elements(page_of(demo(Code::Delta)), "text", "font-weight=\"700\"");
    EXPECT_EQ(texts(pct), (Texts{"&#8593; +30.00%", "&#8595; 11.54%", "&#8593; +34.78%", "&#8593; +100.00%"}));
    // The fall in its red, which reads on the card; the rise in a shade of
    // its green that does.
    EXPECT_EQ(pct[1]["fill"] + pct[1]["y"] + pct[0]["y"], "#dc2626263263");
    EXPECT_EQ(pct[0]["fill"], "#0c855d");

    const std::string trend = page_of(demo(Code::Trend));
    const auto lines = elements(trend, "polyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["points"], "142,304 306,267 470,286 634,237 798,46");
    EXPECT_EQ(lines[0]["stroke"] + lines[1]["stroke"], "#ffffff#f59e0b");
    EXPECT_EQ(elements(trend, "circle").size(), 5u);
}

TEST(WaterfallRender, TotalsAndEdges) {
    waterfall::WaterfallSpec s = demo(Code::Delta);
    s.labels = {"Revenue", "Costs", "Net"};
    s.values = {500, -200, 999};
    std::string page = page_of(s);
    const auto rects = elements(page, "rect", "data-idx");
    EXPECT_EQ(rects[2]["fill"] + " " + rects[2]["data-y"], "#636efa 999.00");
    EXPECT_EQ(count(picture(page), "stroke-dasharray"), 1u);  // none into the total
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"8\"")), (Texts{"500.00", "-200.00", "300.00"}));
    EXPECT_EQ(elements(page, "text", "font-weight=\"700\"").size(), 1u);  // no percentage on the total
    s.variant = Code::Arrowed;
    // A positive total still points down from its bottom edge (y 198 + height 230).
    EXPECT_EQ(column(elements(page_of(s), "polygon"), "points")[2], "742,436 658,428 826,428");

    for (Code v : {Code::Basic, Code::Stepped, Code::Lollipop, Code::Arrowed, Code::Delta, Code::Trend, Code::Horizontal}) {
        waterfall::WaterfallSpec empty = demo(v);
        empty.values.clear();
        EXPECT_EQ(page_of(empty), "") << int(v);
        waterfall::WaterfallSpec hidden = demo(v);
        hidden.show_text = false;
        EXPECT_EQ(count(picture(page_of(hidden)), "tw-val"), 0u) << int(v);
        waterfall::WaterfallSpec one = demo(v);
        one.labels = {"A"};
        one.values = {5};
        page = page_of(one);
        EXPECT_EQ(count(picture(page), "stroke-dasharray"), 0u) << int(v);
        EXPECT_EQ(count(picture(page), "polyline"), 0u) << int(v);
        EXPECT_EQ(count(picture(page), "font-weight=\"700\" fill=\"#"), 0u) << int(v);
    }
}

TEST(WaterfallRender, LabelsAndTitle) {
    waterfall::WaterfallSpec s = demo(Code::Basic);
    s.title = "<b>&\"'";
    s.width = 901;
    s.labels = {"ABCDEFGHIJKL", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "<x>", "c", "d"};
    const std::string page = page_of(s);
    const auto title = elements(page, "text", "font-size=\"15\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"] + " " + title[0].text, "450 &lt;b&gt;&amp;&quot;&#39;");
    const auto cats = texts(elements(page, "text", "text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\""));
    EXPECT_EQ(cats[0], "ABCDEFGHIJ");
    EXPECT_EQ(cats[1], "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    EXPECT_EQ(cats[2], "&lt;x&gt;");
    const auto rects = elements(page, "rect", "data-idx");
    EXPECT_EQ(rects[0]["data-lbl"], "ABCDEFGHIJKL");
    EXPECT_EQ(rects[2]["data-lbl"], "&lt;x&gt;");
    s.gridlines = true;
    EXPECT_EQ(count(picture(page_of(s)), "display:none"), 0u);
}

TEST(WaterfallHorizontal, WorkedExample) {
    const std::string page = page_of(demo(Code::Horizontal));
    const auto rects = elements(page, "rect", "data-idx");
    ASSERT_EQ(rects.size(), 5u);
    Texts bars;
    for (const auto& r : rects) bars.push_back(r["x"] + " " + r["y"] + " " + r["width"] + " " + r["height"] + " " + r["fill"]);
    EXPECT_EQ(bars, (Texts{"130 50 236 70 #10b981", "366 128 71 70 #10b981", "402 206 35 70 #f43f5e",
                           "402 284 95 70 #10b981", "497 362 367 70 #10b981"}));
    Texts connectors;
    for (const auto& l : elements(page, "line", "stroke-dasharray")) connectors.push_back(l["x1"] + " " + l["y1"] + " " + l["y2"]);
    EXPECT_EQ(connectors, (Texts{"366 120 128", "437 198 206", "402 276 284", "497 354 362"}));
    const auto rows = elements(page, "text", "text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\"");
    EXPECT_EQ(column(rows, "y"), (Texts{"89", "167", "245", "323", "401"}));
    const auto vals = elements(page, "text", "tw-val");
    Texts shown;
    for (const auto& v : vals) shown.push_back(v["x"] + " " + v.text);
    // The total's bar reaches the plot's right end: its value stands inside
    // the bar's end, black on its light green.
    EXPECT_EQ(shown, (Texts{"372 100.00", "443 30.00", "408 -15.00", "503 40.00", "858 155.00"}));
    EXPECT_EQ(vals[4]["text-anchor"], "end");
    EXPECT_EQ(vals[4]["fill"], "#000000");
    const auto ticks = elements(page, "text", "y=\"450\"");
    EXPECT_EQ(column(ticks, "x"), (Texts{"130", "276", "423", "570", "717", "864"}));
    EXPECT_EQ(texts(ticks), (Texts{"0.00", "62.00", "124.00", "186.00", "248.00", "310.00"}));
    EXPECT_EQ(count(picture(page), "display:none"), 5u);
    EXPECT_EQ(count(picture(page), R"(<line x1="130" y1="436" x2="864" y2="436")"), 1u);
}

TEST(WaterfallHorizontal, EdgeCases) {
    waterfall::WaterfallSpec s = demo(Code::Horizontal);
    s.labels = {"A"};
    s.values = {5};
    std::string page = page_of(s);
    auto r = elements(page, "rect", "data-idx")[0];
    EXPECT_EQ(r["x"] + " " + r["width"] + " " + r["height"], "130 734 382");
    EXPECT_EQ(texts(elements(page, "text", "tw-val")), (Texts{"5.00"}));

    s.labels = {"a", "b"};
    s.values = {-5, -3};
    page = page_of(s);
    const auto rects = elements(page, "rect", "data-idx");
    EXPECT_EQ(rects[0]["fill"] + rects[1]["fill"], "#f43f5e#f43f5e");
    // Steps all below zero: the axis ends at zero, at the plot's right edge
    // (its last tick); labels inside the bars.
    EXPECT_EQ(elements(picture(page), "line", R"(stroke="#6b7280" stroke-width="0.8"/>)")[0]["x1"], "864");
    EXPECT_EQ(column(elements(page, "text", "tw-xt"), "x").back(), "864");
    EXPECT_EQ(texts(elements(page, "text", "tw-xt")).back(), "0.00");
    EXPECT_EQ(column(elements(page, "text", "tw-val"), "x"), (Texts{"411", "136"}));

    s.labels = {"a", "b"};
    s.values = {0, 0};
    page = page_of(s);
    EXPECT_EQ(column(elements(page, "rect", "data-idx"), "width"), (Texts{"2", "2"}));
    EXPECT_EQ(count(picture(page), "tw-val"), 0u);

    // Many rows share the plot's height (they ran past the axis at a pitch
    // of 14): their names are fitted by the page, their values left to the
    // tooltips.
    s.labels.assign(40, "x");
    s.values.assign(40, 1);
    page = page_of(s);
    const auto rows = elements(page, "rect", "data-idx");
    EXPECT_EQ(column(rows, "y")[28], "323");
    EXPECT_LE(std::stoi(rows[39]["y"]) + std::stoi(rows[39]["height"]), s.height - 44);
    EXPECT_EQ(count(picture(page), "tw-val"), 0u);
    EXPECT_NE(page.find("data-tw-names=\".tw-yt\""), std::string::npos);

    s.labels = {"a very long label beyond eighteen"};
    s.values = {1};
    EXPECT_EQ(texts(elements(page_of(s), "text", "text-anchor=\"end\""))[0], "a very long label ");
}

}  // namespace

namespace {

// Steps all below zero, by variant: whichever way the bars run, the axis ends
// at zero and the zero line stands on a tick that reads 0 (in the axis's
// one form: "0.00", "0.000").
class WaterfallAllBelowZero : public ::testing::TestWithParam<Code> {};

TEST_P(WaterfallAllBelowZero, ZeroLineIsATick) {
    for (const std::vector<double>& values : {std::vector<double>{-40, -35, -25}, std::vector<double>{-1e12, -3e11},
                                              std::vector<double>{-0.004, -0.002, -0.001}}) {
        waterfall::WaterfallSpec s = demo(GetParam());
        s.labels.resize(values.size());
        s.values = values;
        const std::string page = picture(page_of(s));
        const bool lying = GetParam() == Code::Horizontal;
        const auto zero = elements(page, "line", R"(stroke="#6b7280" stroke-width="0.8"/>)");
        ASSERT_FALSE(zero.empty());
        const auto ticks = lying ? elements(page, "text", "tw-xt")
                                 : elements(page, "text", R"(text-anchor="end" font-family="Arial,sans-serif" font-size="9")");
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(std::stod(texts(ticks).back()), 0.0) << values[0];
        EXPECT_EQ(texts(ticks).back().find('-'), std::string::npos) << values[0];
        if (lying) EXPECT_EQ(ticks.back()["x"], zero[0]["x1"]);
        else EXPECT_EQ(std::stoi(ticks.back()["y"]) - 4, std::stoi(zero[0]["y1"]));
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, WaterfallAllBelowZero,
                         ::testing::Values(Code::Basic, Code::Stepped, Code::Lollipop, Code::Arrowed, Code::Delta,
                                           Code::Horizontal, Code::Trend));

}  // namespace

namespace {

// The value labels a lying waterfall writes on its bars (inside a rising
// bar's end, across a falling bar from its left end) read on the bar as the
// browser paints it, 0.92 of its colour over the card.
TEST(WaterfallHorizontal, ValueLabelsOnBarsRead) {
    struct Case {
        std::vector<std::string> labels;
        std::vector<double> values;
    };
    const Case cases[] = {
        {{"Start", "Fall", "Rise", "Net total"}, {100, -60, 45, 0}},  // falling red, total blue
        {{"Rise"}, {5}},                                                // a rising bar to the edge
        {{"a", "b", "Total"}, {-5, -3, 0}},                             // all below zero
    };
    for (const Case& c : cases) {
        waterfall::WaterfallSpec s = demo(Code::Horizontal);
        s.labels = c.labels;
        s.values = c.values;
        const std::string page = picture(page_of(s));
        const auto bars = elements(page, "rect", "data-idx");
        const auto labels = elements(page, "text", "tw-val");
        ASSERT_FALSE(labels.empty()) << c.labels[0];
        for (const auto& label : labels) {
            const int x = std::stoi(label["x"]);
            for (const auto& bar : bars) {
                const int left = std::stoi(bar["x"]), right = left + std::stoi(bar["width"]);
                const int top = std::stoi(bar["y"]), foot = top + std::stoi(bar["height"]);
                const int base = std::stoi(label["y"]);
                if (x <= left || x >= right || base <= top || base - 4 >= foot) continue;
                const std::uint32_t painted = tarn::kit::blend_colour(tarn::kit::rgb_of(bar["fill"], 0), 0.92, 0xffffff);
                EXPECT_TRUE(tarn::kit::reads_at(painted, tarn::kit::rgb_of(label["fill"], 0), 1.0))
                    << label["fill"] << " on " << bar["fill"] << " (" << label.text << ")";
            }
        }
    }
}

TEST(WaterfallRender, StepsFarBelowAUnitFillThePlot) {
    // Steps near 1e-9 stand as the same steps a billion times larger, over
    // an axis that ends at their top, not pressed into a unit's axis.
    for (Code variant : {Code::Basic, Code::Stepped, Code::Horizontal}) {
        waterfall::WaterfallSpec small = demo(variant);
        for (double& v : small.values) v *= 1e-9;
        const std::string page = page_of(small);
        EXPECT_EQ(tarn_test::marks_differ(page, page_of(demo(variant))), "") << int(variant);
    }
    const auto ticks = texts(elements(page_of([] {
        waterfall::WaterfallSpec s = demo(Code::Basic);
        for (double& v : s.values) v *= 1e-9;
        return s;
    }()), "text", "text-anchor=\"end\""));
    EXPECT_TRUE(tarn_test::all_differ(ticks));
    EXPECT_EQ(ticks.back(), "3.10e-7");
}

}  // namespace
