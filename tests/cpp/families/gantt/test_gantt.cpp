// The Gantt family: request reading and down-sampling, the prepared rows, and
// the three variants drawn on the worked example.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/gantt/build.h"
#include "services/plot/statistical/gantt/common.h"
#include "services/plot/statistical/gantt/render_gantt_html.h"
#include "support/page_probe.h"
#include "support/scaled_pages.h"
#include "support/request_spec.h"

namespace gantt = tarn::gantt;
using Code = gantt::GanttVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Reads the request through the same fill_spec that the family uses, so defaults and aliases are
// tested along with the fields.
gantt::GanttSpec spec_of(std::string_view request) { return tarn_test::spec_from_request(request, &gantt::fill_spec); }

// The worked example: four tasks in two categories at the default size.
gantt::GanttSpec tasks(Code variant = Code::Basic) {
    // The tasks run from 0 to 22 in order of start, and the third begins at 12 before the second
    // ends at 14. The tests below derive their pixel positions from these numbers.
    gantt::GanttSpec s;
    s.labels = {"Design", "Build", "Test", "Launch"};
    s.starts = {0, 5, 12, 18};
    s.ends = {6, 14, 19, 22};
    s.categories = {"Plan", "Dev", "Dev", "Plan"};
    s.variant = variant;
    return s;
}

// The index attribute tells a task's own bar from the progress fills and legend swatches, which
// are rects too.
std::vector<tarn_test::Element> bars(const std::string& page) { return elements(page, "rect", "data-idx"); }

}  // namespace

// A language prefix such as "fr_" or "en-" is dropped before the word is looked up, and several
// words lead to one variant. The lookup is case-sensitive, and an unknown or empty word falls back
// to Basic.
TEST(GanttRequest, VariantWordsAndDefaults) {
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{{"fr_progress", Code::Progress},
                                                                              {"en-diamonds", Code::Milestone},
                                                                              {"completion", Code::Progress},
                                                                              {"Progress", Code::Basic},
                                                                              {"fr_", Code::Basic},
                                                                              {"markers", Code::Milestone},
                                                                              {"flat", Code::Basic}}) {
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
    const gantt::GanttSpec d = spec_of("{}");
    EXPECT_EQ(d.width, 1000);
    EXPECT_EQ(d.height, 520);
    EXPECT_EQ(d.sort_order, "none");
    EXPECT_EQ(d.variant, Code::Basic);
    // A request that does not read gives the defaults: no rows, an empty text.
    EXPECT_EQ(gantt::render_gantt_html(spec_of(R"({"labels":["a"],"start":[1],"end":["x"]})")), "");
}

// Sampling has to pick the same rows from every list as long as the starts, or labels and times
// would no longer match. A limit of 3 reduces five rows to three, while 2 and 0 leave them whole.
TEST(GanttRequest, DownSampling) {
    struct Case {
        std::string max_points;
        std::size_t rows, categories, completions, ends;
    };
    // There are five starts but only four ends, so the ends show what happens to a list of another
    // length.
    const std::string data =
        R"("labels":["a","b","c","d","e"],"start":[1,9,2,8,3],"end":[2,10,3,9],"categories":["p","q","p","q","p"],)"
        R"("color_values":[0.1,0.2,0.3,0.4,0.5])";
    for (const Case& c : std::vector<Case>{{"2", 5, 5, 5, 4}, {"3", 3, 3, 3, 4}, {"0", 5, 5, 5, 4}}) {
        const gantt::GanttSpec s = spec_of("{" + data + R"(,"max_points":)" + c.max_points + "}");
        EXPECT_EQ(s.starts.size(), c.rows) << c.max_points;
        EXPECT_EQ(s.labels.size(), c.rows);
        EXPECT_EQ(s.categories.size(), c.categories);
        EXPECT_EQ(s.color_values.size(), c.completions);
        EXPECT_EQ(s.ends.size(), c.ends);  // shorter than the starts: left whole
    }
}

// Categories take palette colours in order of first appearance, so Plan gets the first and Dev the
// second however often they repeat.
TEST(GanttPrepare, RangeColoursAndOrder) {
    const auto p = gantt::common::prepare(tasks());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->lo, 0);
    EXPECT_EQ(p->span, 22);
    EXPECT_EQ(p->legend_names, (Texts{"Plan", "Dev"}));
    EXPECT_EQ(p->colours.at("Plan"), 0x636efau);
    EXPECT_EQ(p->colours.at("Dev"), 0xef553bu);

    struct Case {
        std::vector<double> starts, ends;
        std::string sort;
        double lo, span;
        Texts order;
    };
    // The span of 1 stands in where the times leave no positive width, as when all are 5, or when
    // all are NaN and the start stays at infinity. A narrow but real range keeps its own width,
    // which the tasks near 1e-9 in the last test depend on. The sort goes by start: 3, 1 and then
    // NaN give c, a, b, and ascending order also puts NaN last. Two starts for three labels make
    // two rows.
    for (const Case& c : std::vector<Case>{
             {{5, 5}, {5, 5}, "none", 5, 1, {"a", "b"}},      // the range is at least 1 wide
             {{-3, 2}, {-1, 4}, "none", -3, 7, {"a", "b"}},   // 0 is not added to the range
             {{NaN, 2}, {6, NaN}, "none", 2, 4, {"a", "b"}},  // a NaN in a pair gives the other value
             {{NaN, NaN}, {NaN, NaN}, "none", std::numeric_limits<double>::infinity(), 1, {"a", "b"}},
             {{1, NaN, 3}, {2, 2, 4}, "desc", 1, 3, {"c", "a", "b"}},  // NaN last, never equal to all
             {{1, NaN, 3}, {2, 2, 4}, "asc", 1, 3, {"a", "c", "b"}},
         }) {
        gantt::GanttSpec s;
        s.starts = c.starts;
        s.ends = c.ends;
        s.labels = {"a", "b", "c"};
        s.sort_order = c.sort;
        const auto q = gantt::common::prepare(s);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->lo, c.lo);
        EXPECT_EQ(q->span, c.span);
        EXPECT_EQ(q->labels, c.order);
    }
    // Without ends there is no complete row, so prepare returns nothing even though the other
    // lists are full.
    gantt::GanttSpec none = tasks();
    none.ends.clear();
    EXPECT_FALSE(gantt::common::prepare(none));
}

// The page is 1000 by 520 with the plot 848 px wide from x = 132, so time t falls at 132 + t / 22
// * 848, cut to a whole pixel. Four rows share 430 px, 107.5 each.
TEST(GanttPage, WorkedExample) {
    const std::string page = gantt::render_gantt_html(tasks());
    EXPECT_EQ(tarn_test::data_tw(page), "132,38,848,430");
    // Six equal steps of 141.33 px lead from 132 to 980. Positions are cut, not rounded: 414.67
    // becomes 414.
    EXPECT_EQ(column(elements(page, "text", "tw-xt"), "x"), (Texts{"132", "273", "414", "556", "697", "838", "980"}));
    const auto labels = elements(page, "text", "tw-yt");
    // The baseline is the row's middle, cut to a whole pixel, plus 3: 38 + 53.75 = 91.75 gives 91
    // and then 94.
    EXPECT_EQ(column(labels, "y"), (Texts{"94", "202", "309", "417"}));
    EXPECT_EQ(labels[0]["x"], "126");
    const auto b = bars(page);
    EXPECT_EQ(column(b, "x"), (Texts{"132", "324", "594", "825"}));
    // A width is the difference of two cut positions, not a scaled duration of its own. Build runs
    // from 324 to 671 and is 347 px wide, although 9 / 22 * 848 is 346.9; this way bars that share
    // a time share a pixel.
    EXPECT_EQ(column(b, "width"), (Texts{"231", "347", "270", "155"}));
    // A bar takes 55% of its row, 59.125 px, and is centred on the row's whole-pixel middle: 91 -
    // 29.5625 = 61.44.
    EXPECT_EQ(column(b, "y"), (Texts{"61.44", "169.44", "276.44", "384.44"}));
    EXPECT_EQ(column(b, "fill"), (Texts{"#636efa", "#ef553b", "#ef553b", "#636efa"}));
    EXPECT_NE(page.find("<rect data-idx=\"0\" data-y=\"6.00\" data-lbl=\"Design\" x=\"132\" y=\"61.44\" "
                        "width=\"231\" height=\"59.13\" rx=\"3\" fill=\"#636efa\"/>"),
              std::string::npos);
    const auto legend = elements(page, "g", "data-legend");
    EXPECT_EQ(column(legend, "aria-label"), (Texts{"Plan", "Dev"}));
    const auto swatches = elements(page, "rect", "rx=\"2\"");
    EXPECT_EQ(swatches[0]["x"] + "," + swatches[0]["y"] + " " + swatches[1]["x"] + "," + swatches[1]["y"],
              "868,38 868,58");
}

// A completion is held between 0 and 1, so 1.5 fills the bar and -0.2 and NaN count as 0, which
// draws no fill. The fill is that share of the bar's pixel width: 0.6 of 347 is 208. Missing
// completions still print 0% on each row.
TEST(GanttPage, ProgressFillsAndPercentages) {
    struct Case {
        std::vector<double> done;
        Texts fills;
        Texts percent;
        std::string last_x = "986";  // the last bar ends 20 px short of the picture's edge
    };
    for (const Case& c : std::vector<Case>{
             {{1.0, 0.6, 0.25, 0.0}, {"231", "208", "68"}, {"100%", "60%", "25%", "0%"}},
             {{}, {}, {"0%", "0%", "0%", "0%"}},          // no completions
             {{0.5, 0.5}, {}, {"0%", "0%", "0%", "0%"}},  // fewer than rows: none at all
             // "50%" past the last bar would reach past the picture: it
             // stands inside the bar's end instead.
             {{1.5, -0.2, NaN, 0.5}, {"231", "78"}, {"100%", "0%", "0%", "50%"}, "976"},
         }) {
        gantt::GanttSpec s = tasks(Code::Progress);
        s.color_values = c.done;
        const std::string page = gantt::render_gantt_html(s);
        const auto fills = elements(page, "rect", "rx=\"3\" fill=\"#");
        Texts widths;
        for (const auto& f : fills) {
            // The fills share the bars' corner radius and colour form, and only the missing index
            // sets them apart.
            if (!f.has("data-idx")) widths.push_back(f["width"]);
        }
        EXPECT_EQ(widths, c.fills);
        std::vector<tarn_test::Element> pct;
        for (auto& t : elements(page, "text", "font-size=\"9\" fill=\"#"))
            if (!t.has("class")) pct.push_back(t);
        EXPECT_EQ(texts(pct), c.percent);
        // A percentage starts 6 px past the bar's end: 363 + 6 = 369 for the first.
        EXPECT_EQ(column(pct, "x"), (Texts{"369", "677", "870", c.last_x}));
        EXPECT_EQ(column(pct, "y"), (Texts{"94", "202", "309", "417"}));
        // The bar itself is faded so that the fill on top stands out, and it stays faded when
        // there are no completions at all.
        EXPECT_EQ(bars(page)[0]["fill-opacity"], "0.28");
    }
    // Percentages while bars are more than 10 high: up to 23 rows at the default height.
    for (const auto& [rows, shown] : std::vector<std::pair<std::size_t, bool>>{{23, true}, {24, false}, {200, false}}) {
        gantt::GanttSpec s;
        s.variant = Code::Progress;
        for (std::size_t i = 0; i < rows; ++i) {
            s.labels.push_back("t" + std::to_string(i));
            s.starts.push_back(static_cast<double>(i));
            s.ends.push_back(static_cast<double>(i) + 2);
        }
        const std::string page = gantt::render_gantt_html(s);
        // With 23 rows a bar is 430 / 23 * 0.55 = 10.28 px high and the text fits; with 24 it is
        // 9.85 and every percentage disappears.
        EXPECT_EQ(elements(page, "text", "fill=\"#64748b\"").size(), shown ? rows : 0u) << rows;
        if (rows == 200) EXPECT_EQ(bars(page)[0]["height"], "6.00");  // never below 6
    }
}

// Launch now starts and ends at 18, and in the milestone drawing a task of no length becomes a
// diamond while the other three stay bars. The range shrinks to 19 with it, so its centre is 132 +
// 18 / 19 * 848, cut to 935.
TEST(GanttPage, MilestonesAndOddTasks) {
    gantt::GanttSpec s = tasks(Code::Milestone);
    s.ends = {6, 14, 19, 18};
    const std::string page = gantt::render_gantt_html(s);
    const auto diamonds = elements(page, "polygon");
    ASSERT_EQ(diamonds.size(), 1u);
    // The corners go top, right, bottom, left, each 36.66 px from the centre at 935, 414.
    EXPECT_EQ(diamonds[0]["points"], "935.00,377.34 971.66,414.00 935.00,450.66 898.34,414.00");
    EXPECT_EQ(diamonds[0]["data-y"], "0.00");
    EXPECT_EQ(diamonds[0]["fill"], "#636efa");
    EXPECT_EQ(bars(page).size(), 3u);

    struct Case {
        std::vector<double> starts, ends;
        Texts x, width, data_y;
    };
    // In the basic drawing a task that ends at or before its start becomes a bar 2 px wide at its
    // start, while the duration it reports keeps its sign, -2.00. A NaN start is drawn from the
    // plot's left edge, and its duration reads 0.00.
    for (const Case& c : std::vector<Case>{
             {{5, 0}, {3, 10}, {"556", "132"}, {"2", "848"}, {"-2.00", "10.00"}},  // end before start
             {{4}, {4}, {"132"}, {"2"}, {"0.00"}},                                 // one point: span 1
             {{NaN, 0}, {5, 10}, {"132", "132"}, {"424", "848"}, {"0.00", "10.00"}},
         }) {
        gantt::GanttSpec t;
        t.starts = c.starts;
        t.ends = c.ends;
        t.labels = {"a", "b"};
        const auto b = bars(gantt::render_gantt_html(t));
        EXPECT_EQ(column(b, "x"), c.x);
        EXPECT_EQ(column(b, "width"), c.width);
        EXPECT_EQ(column(b, "data-y"), c.data_y);
    }
}

TEST(GanttPage, CategoriesSortAndHover) {
    gantt::GanttSpec s = tasks();
    // A category list shorter than the rows is ignored as a whole, so each row takes the palette
    // colour of its own position and there is no legend.
    s.categories = {"Plan", "", "Dev"};  // fewer than rows: no categories at all
    std::string page = gantt::render_gantt_html(s);
    EXPECT_TRUE(elements(page, "g", "data-legend").empty());
    EXPECT_EQ(column(bars(page), "fill"), (Texts{"#636efa", "#ef553b", "#00cc96", "#ab63fa"}));
    // An empty category uses up no palette entry and gets no legend row. Dev is therefore the
    // second category and shares its colour with the unnamed second row, which is coloured by
    // position.
    s.categories = {"Plan", "", "Dev", "<b>"};
    page = gantt::render_gantt_html(s);
    EXPECT_EQ(column(bars(page), "fill"), (Texts{"#636efa", "#ef553b", "#ef553b", "#00cc96"}));
    EXPECT_EQ(column(elements(page, "g", "data-legend"), "aria-label"), (Texts{"Plan", "Dev", "&lt;b&gt;"}));

    s = tasks();
    s.sort_order = "desc";
    // Two slots for four rows are enough; the rows beyond them simply have none of their own.
    s.hover_slots.resize(2);
    s.hover_slots[0].title = "first";
    page = gantt::render_gantt_html(s);
    EXPECT_EQ(column(bars(page), "data-lbl"), (Texts{"Launch", "Test", "Build", "Design"}));
    // Indexes are given after sorting, so 0 is the top row, Launch, and not the first task of the
    // input.
    EXPECT_EQ(column(bars(page), "data-idx"), (Texts{"0", "1", "2", "3"}));
    EXPECT_NE(page.find("\"first\""), std::string::npos);
}

// Sizes at both ends of the 32-bit range would overflow if the margins were subtracted in that
// type, and 1e308 - -1e308 is already infinite as a double. The test asks only that every task
// still gets its one mark.
TEST(GanttPage, ExtremeSizesAndValues) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    for (const Code v : {Code::Basic, Code::Progress, Code::Milestone}) {
        for (const std::int32_t size : {0, -1, -2, MIN, MAX}) {
            gantt::GanttSpec s = tasks(v);
            s.width = size;
            s.height = size;
            s.starts = {-1e308, 1e308, 0, 5};
            s.ends = {1e308, -1e308, 0, 5};
            s.color_values = {1, 0.5, 0, 2};
            const std::string page = gantt::render_gantt_html(s);
            // Bars and diamonds are added up because the two tasks of no length change shape in
            // the milestone drawing.
            EXPECT_EQ(bars(page).size() + elements(page, "polygon").size(), 4u) << size;
        }
    }
}

TEST(GanttPage, TimesFarBelowAUnitFillThePlot) {
    // Tasks of times near 1e-9 stand as the same tasks a billion times
    // longer, not all within a pixel of the axis's start.
    for (Code variant : {Code::Basic, Code::Milestone, Code::Progress}) {
        gantt::GanttSpec small = tasks(variant);
        // Starts and ends have to shrink by the same factor; then each task's share of the range,
        // and so its place in the plot, stays as it was.
        small.starts = tarn_test::scaled(small.starts, 1e-9);
        small.ends = tarn_test::scaled(small.ends, 1e-9);
        const std::string page = gantt::render_gantt_html(small);
        // The helper returns a description of the first difference, so an empty text means that
        // the marks agree.
        EXPECT_EQ(tarn_test::marks_differ(page, gantt::render_gantt_html(tasks(variant))), "");
        const auto ticks = texts(elements(page, "text", "tw-xt"));
        // Labels with a fixed two decimals would all read 0.00 at this scale, so the ticks have to
        // switch to exponents: the last one is 22e-9, written 2.20e-8.
        EXPECT_TRUE(tarn_test::all_differ(ticks));
        EXPECT_EQ(ticks.back(), "2.20e-8");
    }
}
