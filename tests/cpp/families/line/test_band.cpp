// The band line: labels from the low series' names, the worked example, the
// band count and legend, thinned markers and cut labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "families/line/line_probe.h"
#include "services/plot/statistical/line/band.h"

using tarn_test::column;
using tarn_test::elements;
using tarn_test::line_page;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Renders band requests to page text and reads the drawn marks back by element name and attribute
// text. Series are taken in pairs, low then high, and a drawn pair gives an area, its edge lines,
// a middle line and midpoint markers. The expected coordinates rest on a value range widened by 8
// % of its span at both ends, so a change to that padding or to the plot box moves them. The
// request text here has no closing brace: the test that uses it must append one.
const std::string FORECAST =
    R"({"variant":"band","x_labels":["Jan","Feb","Mar","Apr","May","Jun","Jul"],)"
    R"("series":[[10,12,11,14,16,15,18],[18,22,21,26,29,28,32]],"series_names":["Forecast low","Forecast high"])";

// The endings are matched by case and stripped repeatedly, so "temp_low_low" loses both. Trailing
// white space, including U+3000 and U+00A0, goes first and is not trimmed again afterwards:
// "Forecast Low" keeps its inner space, and "low Low" stops at "low " because the space now hides
// the remaining word.
TEST(LineBand, Label) {
    struct Case {
        std::string name;
        std::string label;
    };
    for (const Case& c : {Case{"Forecast low", "Forecast"}, Case{"temp_low_low", "temp"}, Case{"Low", ""},
                          Case{"Forecast Low", "Forecast "}, Case{"x low low", "x"}, Case{"a low\u3000 \t", "a"},
                          Case{"b_low\u00a0", "b"}, Case{"Low_low", ""}, Case{"low Low", "low "}}) {
        EXPECT_EQ(tarn::line::band::band_label(c.name), c.label) << c.name;
    }
}

TEST(LineBand, WorkedExample) {
    const std::string page = line_page(FORECAST + "}");
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,844,394");
    const auto area = elements(page, "path", "fill-opacity=\"0.20\"");
    ASSERT_EQ(area.size(), 1u);
    // The path starts along the high series. Values 10 to 32 widen by 1.76 to 8.24 to 33.76, so
    // the first high, 18, lands at 42 + 394 * (33.76 - 18) / 25.52 = 285.32.
    EXPECT_EQ(area[0]["d"].rfind("M 56.00,285.32 L 196.67,223.56", 0), 0u);
    // The last low is also 18, so the same height at the right edge shows the path coming back
    // along the low series.
    EXPECT_NE(area[0]["d"].find(" L 900.00,285.32"), std::string::npos);
    const auto markers = elements(page, "circle", "data-idx");
    ASSERT_EQ(markers.size(), 7u);
    EXPECT_EQ(markers[0]["data-idx"], "0");
    EXPECT_EQ(markers[0]["data-lbl"], "Forecast");
    EXPECT_EQ(markers[0]["data-x"], "Jan");
    // The marker sits on the middle of the band: (10 + 18) / 2 = 14.
    EXPECT_EQ(markers[0]["data-y"], "14.00");
    EXPECT_EQ(markers[0]["cx"], "56.00");
    EXPECT_EQ(markers[0]["cy"], "347.07");
    const auto ticks = elements(page, "text", "class=\"tw-yt\"");
    // Seven ticks split the widened range into six equal steps of about 4.25, so they are not
    // round numbers.
    EXPECT_EQ(texts(ticks), (Strings{"8.24", "12.49", "16.75", "21.00", "25.25", "29.51", "33.76"}));
    EXPECT_EQ(column(ticks, "y"), (Strings{"440", "374", "308", "243", "177", "111", "46"}));
    EXPECT_EQ(column(elements(page, "text", "class=\"tw-xt\""), "y"), Strings(7, "452"));
    EXPECT_TRUE(elements(page, "g", "data-legend").empty());
    EXPECT_EQ(elements(page, "polyline", "stroke-dasharray=\"3,3\"").size(), 2u);
    EXPECT_EQ(elements(page, "polyline", "stroke-width=\"2.4\"").size(), 1u);
}

TEST(LineBand, EmptyResults) {
    for (const std::string request :
         {R"({"variant":"band","x_labels":["a"],"series":[[1]]})", R"({"variant":"band","x_labels":["a"]})",
          R"({"variant":"band","series":[[1],[2]]})"}) {
        EXPECT_EQ(line_page(request), "") << request;
    }
    tarn::line::LineSpec spec = tarn_test::line_spec(R"({"variant":"band","x_labels":["a"]})");
    // The bounds are set on the spec directly because a bare NaN in a request text reads as 0.
    // With no finite value there is no range to scale by, and the result is empty.
    spec.series = {{"low", {NAN}}, {"high", {INFINITY}}};
    EXPECT_EQ(tarn::line::render_line_html(spec), "");
}

TEST(LineBand, BandsAndLegend) {
    const std::string xs = R"("x_labels":["a","b"],)";
    // The third series has no partner, so it draws no band, yet its 100 still counts for the
    // scale: 100 + 0.08 * 99 = 107.92.
    const std::string three = line_page(R"({"variant":"band",)" + xs + R"("series":[[1,2],[3,4],[100,100]]})");
    EXPECT_EQ(elements(three, "g", "data-series").size(), 1u);
    EXPECT_EQ(tarn_test::data_tw(three), "56,42,844,394");
    EXPECT_EQ(texts(elements(three, "text", "class=\"tw-yt\"")).back(), "107.92");  // the third widens the range

    const std::string four = R"({"variant":"band",)" + xs +
                             R"("series":[[1,2],[3,4],[2,3],[5,6]],"series_names":["A low","A high","B_low","B"])";
    // Two bands narrow the plot from 844 to 684, even though the default legend position draws no
    // legend.
    EXPECT_EQ(tarn_test::data_tw(line_page(four + "}")), "56,42,684,394");
    EXPECT_TRUE(elements(line_page(four + "}"), "g", "data-legend").empty());
    const auto legend = elements(line_page(four + R"(,"legend_position":"right"})"), "g", "data-legend");
    EXPECT_EQ(column(legend, "aria-label"), (Strings{"A", "B"}));
    // A band with an empty bound is left out but keeps its legend row.
    const std::string gap = R"({"variant":"band",)" + xs +
                            R"("series":[[],[3,4],[2,3],[5,6]],"series_names":["A low","A high","B_low","B"],)"
                            R"("legend_position":"right"})";
    // The remaining band keeps index 1 and is not renumbered, so it still matches its legend row.
    EXPECT_EQ(column(elements(line_page(gap), "g", "data-series=\"1\" data-lbl"), "data-lbl"), Strings{"B"});
    EXPECT_EQ(elements(line_page(gap), "g", "data-legend").size(), 2u);
}

TEST(LineBand, FlatValuesSingleLabelAndLongInputs) {
    const std::string flat = line_page(R"({"variant":"band","x_labels":["a","b"],"series":[[5,5],[5,5]]})");
    EXPECT_EQ(elements(flat, "circle")[0]["cy"], "404.48");  // 92 % of the plot height below the top
    // One label leaves no step between points; both bounds stand at the left edge and the area
    // collapses to a vertical line.
    const std::string one = line_page(R"({"variant":"band","x_labels":["a"],"series":[[1],[3]]})");
    EXPECT_EQ(elements(one, "path", "fill-opacity")[0]["d"], "M 56.00,69.17 L 56.00,408.83 Z");

    // Of 450 points each third one gets a marker, so 150 remain and the last index is 149 * 3 =
    // 447, not 449.
    std::string xs = "[", low = "[", high = "[";
    for (int i = 0; i < 450; ++i) {
        xs += (i ? "," : "") + std::string("\"x\"");
        low += (i ? "," : "") + std::to_string(i);
        high += (i ? "," : "") + std::to_string(i + 5);
    }
    const std::string page =
        line_page(R"({"variant":"band","x_labels":)" + xs + "],\"series\":[" + low + "]," + high + "]]}");
    const auto markers = elements(page, "circle");
    ASSERT_EQ(markers.size(), 150u);
    EXPECT_EQ(markers[1]["data-idx"], "3");
    EXPECT_EQ(markers.back()["data-idx"], "447");
}

TEST(LineBand, LabelsAreCutBeforeEscaping) {
    const std::string page =
        line_page(R"({"variant":"band","x_labels":["abcdefghijklmnopqrst","abcdefghijklmnoé","a&b</script>"],)"
                  R"("series":[[1,2,3],[2,3,4]],"series_names":["<b>&low"]})");
    const auto markers = elements(page, "circle");
    // Hover labels hold at most 16 bytes. The two-byte é would straddle that limit, so it is
    // dropped whole. Cutting before escaping keeps an entity such as &amp; from being split.
    EXPECT_EQ(column(markers, "data-x"), (Strings{"abcdefghijklmnop", "abcdefghijklmno", "a&amp;b&lt;/script&gt;"}));
    // The ending is stripped only after a space or underscore, so "low" stays here.
    EXPECT_EQ(markers[0]["data-lbl"], "&lt;b&gt;&amp;low");
    // Axis labels are cut shorter, at 12; the third label is exactly 12 long before escaping and
    // stays whole.
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")),
              (Strings{"abcdefghijkl", "abcdefghijkl", "a&amp;b&lt;/script&gt;"}));
    EXPECT_EQ(page.find("a&b"), std::string::npos);
}

TEST(LineBand, SmallNegativeWrittenWithSign) {
    const std::string page = line_page(R"({"variant":"band","x_labels":["a","b"],"series":[[-0.001,0],[0,0]]})");
    // The midpoint is -0.0005, which rounds to zero at two decimals but keeps its minus sign.
    EXPECT_EQ(elements(page, "circle")[0]["data-y"], "-0.00");
}

}  // namespace
