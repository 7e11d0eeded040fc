// The orbit chart: variant words and flags, the render input, and the worked
// examples of the geometry and of each flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/orbita/basic.h"
#include "services/plot/statistical/orbita/build.h"
#include "support/page_probe.h"

namespace orbita = tarn::orbita;
using Code = orbita::OrbitaVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Strings = std::vector<std::string>;

// Takes the path of a real request: parse_all splits the JSON into arguments, title and options,
// and fill_spec turns them into the spec, applying the defaults the request leaves open.
orbita::OrbitaSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return orbita::fill_spec(std::move(args), std::move(title), opts);
}

TEST(OrbitaVariant, Words) {
    struct Case {
        std::string word;
        Code variant;
    };
    // A language prefix goes with either separator, so "en_neon" reads as "neon" and "fr-light" as
    // "light". Matching is case-sensitive, so "Bubble" falls back to Classic, as do a bare "fr"
    // and the empty word left after "fr_".
    for (const Case& c : {Case{"classic", Code::Classic}, Case{"basic", Code::Classic}, Case{"fr_classic", Code::Classic},
                          Case{"en-default", Code::Classic}, Case{"Bubble", Code::Classic}, Case{"fr", Code::Classic},
                          Case{"fr_", Code::Classic}, Case{"en_neon", Code::Glow}, Case{"fr-light", Code::Glow},
                          Case{"momentum", Code::Delta}, Case{"change", Code::Delta}, Case{"sized", Code::Bubble},
                          Case{"area", Code::Bubble}, Case{"connected", Code::Trail}, Case{"line", Code::Trail},
                          Case{"thin", Code::Minimal}, Case{"clean", Code::Minimal}}) {
        EXPECT_EQ(orbita::OrbitaVariant::from_str(c.word), c.variant) << c.word;
    }
}

TEST(OrbitaBuild, RenderInput) {
    // The rows of the matrix are uneven, 3 and 5 values. They are joined end to end without
    // padding, and the 8 values fill 2 series of 4 labels.
    const orbita::OrbitaSpec s =
        spec_of(R"({"series_names":["a","b"],"labels":["w","x","y","z"],"matrix":[[1,2,3],[4,5,6,7,8]],"height":400})");
    EXPECT_EQ(s.values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The request gives no width, so this is the default, while the height below comes from the
    // request.
    EXPECT_EQ(s.width, 580);
    EXPECT_EQ(s.height, 400);
    EXPECT_EQ(s.inner_radius, 40);
    EXPECT_EQ(s.max_gap, 36);
    EXPECT_EQ(s.variant, Code::Classic);
}

// Values run series by series, so a point's index is series * 4 + label: index 6 is series 1,
// label 2, the 0.9 of 2022 in Q3.
orbita::OrbitaSpec three_by_four(std::string title = "T") {
    orbita::OrbitaSpec s;
    s.title = std::move(title);
    s.series_names = {"2021", "2022", "2023"};
    s.labels = {"Q1", "Q2", "Q3", "Q4"};
    s.values = {0.4, 0.7, 0.5, 0.8, 0.6, 0.3, 0.9, 0.5, 0.8, 0.6, 0.4, 0.7};
    return s;
}

TEST(OrbitaRender, Geometry) {
    const std::string p = orbita::basic::render_impl(three_by_four(), {});
    // Its own size as a viewBox, so that a narrower window scales it in;
    // no plot box.
    EXPECT_EQ(elements(p, "svg").at(0)["viewBox"], "0 0 580 580");
    EXPECT_FALSE(elements(p, "svg").at(0).has("data-tw"));
    // The orbits stand 36 apart, the largest gap, and the first lies half a gap outside the inner
    // radius: 40 + 18 = 58, then 94 and 130.
    EXPECT_EQ(column(elements(p, "circle", "stroke-dasharray"), "r"), (Strings{"58.00", "94.00", "130.00"}));
    EXPECT_EQ(column(elements(p, "circle", "stroke-dasharray"), "cy"), (Strings{"301.00", "301.00", "301.00"}));
    const auto spokes = elements(p, "line");
    ASSERT_EQ(spokes.size(), 4u);
    // The first spoke points straight up from the centre at y 301, so 301 - 24 = 277 and 301 -
    // 155.2 = 145.8.
    EXPECT_EQ(spokes[0]["y1"], "277.00");  // from radius 24
    EXPECT_EQ(spokes[0]["y2"], "145.80");  // to radius 155.2
    const auto labels = elements(p, "text", "font-weight=\"500\"");
    // Labels go clockwise from the top. Those at the sides are anchored at the end nearer the
    // chart, so that their text runs away from it.
    EXPECT_EQ(column(labels, "text-anchor"), (Strings{"middle", "start", "middle", "end"}));
    EXPECT_EQ(labels[1]["x"], "459.20");  // radius 169.2
    EXPECT_EQ(texts(elements(p, "text", "font-size=\"9\"")), (Strings{"2021", "2022", "2023"}));
    const auto points = elements(p, "circle", "data-idx");
    EXPECT_EQ(points.size(), 12u);
    EXPECT_EQ(points[4]["data-idx"], "4");
    EXPECT_EQ(points[4]["cy"], "207.00");  // series 1, label 0: radius 94 straight up
    EXPECT_EQ(points[4]["fill"], "#ef553b");
    EXPECT_EQ(points[4]["r"], "4.50");
}

TEST(OrbitaRender, Flags) {
    orbita::OrbitaSpec one;
    one.title = "T";
    one.series_names = {"a"};
    one.labels = {"x", "y"};
    one.values = {0.5, 1};
    // The centre is (290, 301). The value 0.5 lies on the orbit of radius 58, at 301 - 58 = 243;
    // the value 1, half a turn on, lies 65.2 below the centre, so a trail leaves its orbit with
    // the value.
    EXPECT_EQ(elements(orbita::basic::render_impl(one, {.trail = true}), "path").at(0)["d"],
              "M290.00,243.00L290.00,366.20Z");

    const std::string bubble = orbita::basic::render_impl(three_by_four(), {.bubble = true});
    // Index 6 holds the largest value of the spec, so this is the radius of a full share.
    EXPECT_EQ(elements(bubble, "circle", "data-idx").at(6)["r"], "10.50");  // 0.9 of the largest

    const std::string delta = orbita::basic::render_impl(three_by_four(), {.delta = true});
    // The first series has nothing before it and keeps its own colour. Later points compare with
    // the same label one series earlier: 0.6 after 0.4 is green, 0.3 after 0.7 is red.
    EXPECT_EQ(column(elements(delta, "circle", "data-idx"), "fill"),
              (Strings{"#636efa", "#636efa", "#636efa", "#636efa", "#22c55e", "#ef4444", "#22c55e", "#ef4444",
                       "#22c55e", "#22c55e", "#ef4444", "#22c55e"}));

    const std::string glow = orbita::basic::render_impl(three_by_four(), {.glow = true});
    // One filter for each series, not for each point; point 11 is in series 11 / 4 = 2 and refers
    // to the third.
    EXPECT_EQ(elements(glow, "filter").size(), 3u);
    EXPECT_EQ(elements(glow, "circle", "data-idx").at(11)["filter"], "url(#og2)");

    const std::string minimal = orbita::basic::render_impl(three_by_four(), {.minimal = true});
    EXPECT_TRUE(elements(minimal, "line").empty());
    EXPECT_TRUE(elements(minimal, "circle", "stroke-dasharray").empty());
    EXPECT_EQ(elements(minimal, "circle", "data-idx").at(0)["r"], "2.50");
    EXPECT_EQ(elements(minimal, "circle", "data-idx").at(0)["stroke"], "none");
}

TEST(OrbitaRender, NothingToDraw) {
    orbita::OrbitaSpec short_values = three_by_four();
    short_values.values.pop_back();
    orbita::OrbitaSpec no_names = three_by_four();
    no_names.series_names.clear();
    orbita::OrbitaSpec no_labels = three_by_four();
    no_labels.labels.clear();
    for (const orbita::OrbitaSpec& s : {short_values, no_names, no_labels}) {
        // A chart that draws nothing must return before it takes a chart id, so the counter has to
        // stand still.
        const std::uint64_t before = tarn::hover::CHART_ID.load();
        EXPECT_EQ(orbita::basic::render_impl(s, {}), "");
        EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
    }
    // Values beyond series times labels count for the largest value.
    orbita::OrbitaSpec longer = three_by_four();
    // The extra value doubles the largest, so the 0.9 at index 6 falls to a share of 0.5 and its
    // radius from 10.50 to 6.50.
    longer.values.push_back(1.8);
    EXPECT_EQ(elements(orbita::basic::render_impl(longer, {.bubble = true}), "circle", "data-idx").at(6)["r"], "6.50");
    // A small picture: no room between orbits.
    orbita::OrbitaSpec small = three_by_four("");
    // The gap stops at zero instead of turning negative, so the orbits all fall on the inner
    // radius of 40.
    small.width = small.height = 150;
    EXPECT_EQ(column(elements(orbita::basic::render_impl(small, {}), "circle", "stroke-dasharray"), "r"),
              (Strings{"40.00", "40.00", "40.00"}));
}

}  // namespace
