// The multi-series line chart: the entry's pairing, labels, down-sampling and
// defaults, and the page's worked example, order, markers and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/page.h"
#include "services/plot/statistical/line/build.h"
#include "services/plot/statistical/multiline/build.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

// The page of the builder for `request`.
std::string build_multiline_chart(std::string_view request) {
    return tarn::html::page_text(&tarn::multiline::build_multiline_chart, request);
}
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

const std::string MONTHS = R"(["Jan","Feb","Mar","Apr","May","Jun"])";
const std::string AB = R"("series":[[12,19,15,22,28,24],[8,14,18,16,22,20]],"series_names":["A","B"])";

// The braces are added here, so tests pass bare members and join them with commas.
std::string page_of(const std::string& body) { return build_multiline_chart("{" + body + "}"); }

// Builds a JSON list of numbered labels: labels(3) is ["0","1","2"]. As a label's text is its
// index, a test can read from the page which ones were kept.
std::string labels(std::size_t n) {
    std::string s = "[";
    for (std::size_t i = 0; i < n; ++i) s += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    return s + "]";
}

TEST(Multiline, WorkedExample) {
    const std::string page = page_of(R"("labels":)" + MONTHS + "," + AB);
    // Left, top, width and height of the plot. The right edge is 56 + 884 = 940 and the bottom 42
    // + 386 = 428; the positions below follow from these.
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,884,386");
    EXPECT_EQ(elements(page, "text", "tw-ttl").size(), 0u);
    const auto xs = elements(page, "text", "class=\"tw-xt\"");
    // Six labels leave five gaps of 884 / 5 = 176.8. The second stands at 232.8 and is written
    // 232: fractions are dropped, not rounded.
    EXPECT_EQ(column(xs, "x"), (Strings{"56", "232", "409", "586", "763", "940"}));
    EXPECT_EQ(column(xs, "y"), Strings(6, "442"));
    const auto lines = elements(page, "polyline", "data-series");
    ASSERT_EQ(lines.size(), 2u);
    // The axis runs from 0 to the largest value of both series, 28. The first value, 12, lies at
    // 42 + 386 * (1 - 12/28) = 262.57, written 262, and 28 itself touches the top at 42.
    EXPECT_EQ(lines[0]["points"], "56,262 232,166 409,221 586,124 763,42 940,97");
    EXPECT_EQ(lines[1]["data-pts"], "8.00,14.00,18.00,16.00,22.00,20.00");
    EXPECT_EQ(column(lines, "stroke"), (Strings{"#636efa", "#ef553b"}));
    const auto markers = elements(page, "circle", "data-series");
    // Marker numbers run on through the series: the second series starts at 6, not again at 0.
    EXPECT_EQ(column(markers, "data-idx"), (Strings{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(markers[0]["data-y"], "12.00");
    EXPECT_EQ(markers[0]["data-lbl"], "A");
    const auto legend = elements(page, "rect", "rx=\"2\"");
    EXPECT_EQ(column(legend, "x"), (Strings{"954", "954"}));
    EXPECT_EQ(column(legend, "y"), (Strings{"48", "66"}));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")).back(), "28.00");
    // The title is centred over the plot.
    const std::string titled = page_of(R"("title":"T","labels":)" + MONTHS + "," + AB);
    // The middle of the plot, 56 + 884 / 2 = 498, and not the middle of the whole picture.
    EXPECT_EQ(elements(titled, "text", "tw-ttl")[0]["x"], "498");
}

TEST(Multiline, PairingAndLabels) {
    struct Case {
        std::string body;
        Strings names;  // legend labels, "" for unnamed
        std::size_t polylines;
    };
    // When names are given, series and names are paired and the extra ones on either side are
    // dropped: three series with two names draw two lines, one series with two names draws one. An
    // empty or absent name list draws all series without a legend. An x_labels that is present
    // wins over labels even when empty, so that case draws nothing, and neither does a single
    // label.
    const Case cases[] = {
        {R"("x_labels":["a","b"],"series":[[1,2],[3,4],[5,6]],"series_names":["A","B"])", {"A", "B"}, 2},
        {R"("x_labels":["a","b"],"series":[[1,2],[3,4]],"series_names":[])", {}, 2},
        {R"("x_labels":["a","b"],"series":[[1,2],[3,4]])", {}, 2},
        {R"("x_labels":[],"labels":["a","b","c"],"series":[[1,2,3]])", {}, 0},
        {R"("labels":["a"],"series":[[1,2,3]])", {}, 0},
        {R"("labels":["a","b"])", {}, 0},
        {R"("labels":["a","b"],"series":[[1]],"series_names":["A","B"])", {"A"}, 1},
    };
    for (const Case& c : cases) {
        const std::string page = page_of(c.body);
        EXPECT_EQ(elements(page, "polyline", "data-series").size(), c.polylines) << c.body;
        EXPECT_EQ(column(elements(page, "g", "data-legend"), "aria-label"), c.names) << c.body;
    }
    const auto unnamed = elements(page_of(R"("x_labels":["a","b"],"series":[[1,2],[3,4]])"), "circle");
    // Two series of two points make four markers, whose label attribute is there but empty.
    EXPECT_EQ(column(unnamed, "data-lbl"), Strings(4, ""));
    // A request that cannot be read gives the same page as one with no members.
    EXPECT_EQ(build_multiline_chart("{]"), build_multiline_chart("{}"));
}

TEST(Multiline, PaddedCutAndRange) {
    const std::string page =
        page_of(R"("labels":)" + MONTHS + R"(,"series":[[1,2,3],[0.1,0.2,0.3,0.4,0.5,0.5,-7,50]],"show_points":true)");
    const auto markers = elements(page, "circle", "data-series=\"0\"");
    // A series shorter than the six labels is filled up with zeros, and the filled places get
    // markers too.
    EXPECT_EQ(column(markers, "data-y"), (Strings{"1.00", "2.00", "3.00", "0.00", "0.00", "0.00"}));
    const auto ticks = texts(elements(page, "text", "class=\"tw-yt\""));
    // The second series has eight values for six labels. The last two, -7 and 50, have no place to
    // be drawn, yet they set the ends of the axis.
    EXPECT_EQ((Strings{ticks.front(), ticks.back()}), (Strings{"-7.00", "50.00"}));  // past the labels, still counted
    const auto small = texts(elements(page_of(R"("labels":["a","b"],"series":[[0.2,0.4]])"), "text", "tw-yt"));
    // The axis includes zero and reaches at least 1, so 0.2 and 0.4 do not stretch to the full
    // height.
    EXPECT_EQ((Strings{small.front(), small.back()}), (Strings{"0.00", "1.00"}));
    const auto signs = elements(page_of(R"("labels":["a","b","c"],"series":[[-0.004,2.5,12]])"), "circle");
    // A small negative value keeps its sign when rounding brings it to zero.
    EXPECT_EQ(column(signs, "data-y"), (Strings{"-0.00", "2.50", "12.00"}));
}

TEST(Multiline, ThinnedXLabelsAndMarkers) {
    struct Case {
        std::size_t n;
        Strings first_labels;
        std::size_t label_count;
        std::size_t markers_per_series;
    };
    // Labels and markers are thinned by separate steps. 13 labels are shown by twos, 0 to 12,
    // which makes 7, while all 13 markers stay. 25 labels go by threes and give 9, their markers
    // by twos and give 13. 21 go by twos for both, giving 11. The one-value series is filled up to
    // all the labels, so the marker count depends on n alone.
    for (const Case& c : {Case{13, {"0", "2"}, 7, 13}, Case{25, {"0", "3"}, 9, 13}, Case{21, {"0", "2"}, 11, 11}}) {
        const std::string page = page_of(R"("labels":)" + labels(c.n) + R"(,"series":[[1]])");
        const auto xs = texts(elements(page, "text", "class=\"tw-xt\""));
        EXPECT_EQ(xs.size(), c.label_count) << c.n;
        EXPECT_EQ((Strings{xs[0], xs[1]}), c.first_labels) << c.n;
        EXPECT_EQ(elements(page, "circle").size(), c.markers_per_series) << c.n;
    }
    EXPECT_TRUE(elements(page_of(R"("labels":["a","b"],"series":[[1,2]],"show_points":false)"), "circle").empty());
}

TEST(Multiline, SortOrder) {
    const std::string three = R"("labels":["a","b"],"series":[[20,30],[60,60],[40,40]],"series_names":["c","a","b"])";
    struct Case {
        std::string sort;
        Strings legend;
    };
    // Series a has the highest values and c the lowest, so desc gives a, b, c and asc the reverse.
    // Alpha sorts by name, and an unknown word leaves the order of the request, as no word does.
    for (const Case& c :
         {Case{"", {"c", "a", "b"}}, Case{R"(,"sort_order":"desc")", {"a", "b", "c"}},
          Case{R"(,"sort_order":"asc")", {"c", "b", "a"}}, Case{R"(,"sort_order":"alpha")", {"a", "b", "c"}},
          Case{R"(,"sort_order":"sideways")", {"c", "a", "b"}}}) {
        const std::string page = page_of(three + c.sort);
        EXPECT_EQ(column(elements(page, "g", "data-legend"), "aria-label"), c.legend) << c.sort;
    }
    const auto desc = elements(page_of(three + R"(,"sort_order":"desc")"), "polyline");
    // Colour and index belong to the place after sorting: a was second in the request but now
    // takes the first palette colour and index 0.
    EXPECT_EQ(desc[0]["stroke"], "#636efa");
    EXPECT_EQ(desc[0]["data-series"], "0");
    // The largest value, 60, starts at the plot's top left corner. The space is part of the
    // comparison, so a y such as 420 would not pass.
    EXPECT_EQ(desc[0]["points"].substr(0, 6), "56,42 ");
}

TEST(Multiline, LabelsAndNamesEscapedAndCut) {
    const std::string page = page_of(
        R"("labels":["abcdefghijklmn","abcdefghijké","<&>"],"series":[[1,2,3]],"series_names":["</script>&é"])");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")),
              (Strings{"abcdefghijkl", "abcdefghijk", "&lt;&amp;&gt;"}));
    EXPECT_EQ(elements(page, "circle")[0]["data-lbl"], "&lt;/script&gt;&amp;é");
    // Written raw, the name would close the page's script early. The trailing & ties the search to
    // the name and not to an ordinary closing tag.
    EXPECT_EQ(page.find("</script>&"), std::string::npos);
}

TEST(Multiline, SizesGridAndPalette) {
    // The margins above and below stay fixed at 94 in total, so a height of 300 leaves 300 - 94 =
    // 206 for the plot; the width is not affected.
    EXPECT_EQ(tarn_test::data_tw(page_of(R"("labels":["a","b"],"series":[[1,2]],"height":300)")), "56,42,884,206");
    // The grid switch is shared by the whole process. It is saved here and put back right after
    // the page is built, before the expectations, so other tests do not inherit it.
    const bool before = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = true;
    const std::string grid = page_of(R"("labels":["a","b"],"series":[[1,2]],"gridlines":false)");
    tarn::utils::GLOBAL_GRID = before;
    const auto lines = elements(grid, "line", "tw-gl");
    EXPECT_EQ(lines.size(), 6u);
    // The global switch wins over the request's false: the lines are drawn without a style of
    // their own.
    for (const auto& line : lines) EXPECT_FALSE(line.has("style"));
    std::string twelve = R"("labels":["a","b"],"series":[)";
    for (int i = 0; i < 12; ++i) twelve += (i ? "," : "") + std::string("[1,2]");
    const auto twelve_lines = elements(page_of(twelve + "]"), "polyline");
    // The palette has ten colours and then repeats, so series 10 and 11 take colours 0 and 1.
    EXPECT_EQ((Strings{twelve_lines[10]["stroke"], twelve_lines[11]["stroke"]}), (Strings{"#636efa", "#ef553b"}));
}

TEST(Multiline, DownSampling) {
    std::string ten = "[", six = "[";
    for (int i = 0; i < 10; ++i) ten += (i ? "," : "") + std::to_string(i % 2 ? 9 : 1);
    for (int i = 0; i < 6; ++i) six += (i ? "," : "") + std::string("5");
    // The second series has six values for ten labels, so thinning also has to cope with series of
    // unequal length.
    const std::string body = R"("labels":)" + labels(10) + R"(,"series":[)" + ten + "]," + six + "]]";
    EXPECT_EQ(texts(elements(page_of(body + R"(,"max_points":4)"), "text", "class=\"tw-xt\"")).size(), 4u);
    const auto kept = texts(elements(page_of(body + R"(,"max_points":4)"), "text", "class=\"tw-xt\""));
    // Thinning to four points must keep both ends, or the line would no longer span the whole
    // range of labels.
    EXPECT_EQ(kept.front(), "0");
    EXPECT_EQ(kept.back(), "9");
    // Zero, a limit equal to the number of points and no limit at all leave the ten labels as they
    // are.
    for (const char* whole : {R"(,"max_points":0)", R"(,"max_points":10)", ""}) {
        EXPECT_EQ(texts(elements(page_of(body + whole), "text", "class=\"tw-xt\"")).size(), 10u) << whole;
    }
}

TEST(Multiline, LineVariantMultiDrawsTheSamePage) {
    // Width and markers are stated outright for this entry, since the points can only agree if
    // both plots have the same size.
    const std::string line =
        tarn::html::page_text(&tarn::line::build, R"({"variant":"multi","x_labels":)" + MONTHS + "," + AB +
                                                      R"(,"width":1100,"show_points":true})");
    const std::string own = page_of(R"("labels":)" + MONTHS + "," + AB);
    EXPECT_EQ(column(elements(line, "polyline"), "points"), column(elements(own, "polyline"), "points"));
    // Two series of six points, each with its marker.
    EXPECT_EQ(elements(line, "circle").size(), 12u);
}

}  // namespace
