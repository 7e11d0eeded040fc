// The Venn family: variant words, the render input, the layout of each
// number of sets and the paint of each variant.
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/venn/basic.h"
#include "services/plot/statistical/venn/build.h"
#include "support/page_probe.h"

namespace venn = tarn::venn;
using Code = venn::VennVariant::Code;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;

namespace {

// Everything else keeps its default, which gives a picture of 560 x 420 without a title. The
// number of labels decides the number of sets; values may be fewer or more.
venn::VennSpec sets(std::vector<std::string> labels, std::vector<double> values = {}) {
    venn::VennSpec s;
    s.labels = std::move(labels);
    s.values = std::move(values);
    return s;
}

// Filtering on data-idx leaves out the circles inside the masks of the exclusive variant and the
// masked ones painted on top, so one entry per set remains, in the order of the sets.
std::vector<std::string> geometry(const std::string& page) {
    std::vector<std::string> out;
    for (const auto& c : elements(page, "circle", "data-idx=")) out.push_back(c["cx"] + " " + c["cy"] + " " + c["r"]);
    return out;
}

// Names are told from values by font size alone: names are written at 11, values at 9. A change of
// either size in the drawing has to be followed here.
std::vector<std::string> name_positions(const std::string& page) {
    std::vector<std::string> out;
    for (const auto& t : elements(page, "text", "font-size=\"11\"")) out.push_back(t["x"] + " " + t["y"]);
    return out;
}

TEST(VennBuild, VariantWords) {
    struct Case {
        const char* word;
        Code variant;
    };
    // Matching is case-sensitive, so "Euler" falls back to Basic. One language prefix is removed,
    // with an underscore or a hyphen: "fr_euler" becomes "euler", while "fr_fr_euler" leaves
    // "fr_euler", which is no known word. Nothing is left of "en_", and an empty word also means
    // Basic.
    for (const Case& c : {Case{"basic", Code::Basic}, Case{"Euler", Code::Basic}, Case{"fr_euler", Code::Euler},
                          Case{"en-proportional", Code::Euler}, Case{"xx_thin", Code::Basic},
                          Case{"en_", Code::Basic}, Case{"fr_fr_euler", Code::Basic}, Case{"area", Code::Euler},
                          Case{"opaque", Code::Filled}, Case{"outline", Code::Minimal},
                          Case{"distinct", Code::Exclusive}, Case{"", Code::Basic}}) {
        EXPECT_EQ(venn::VennVariant::from_str(c.word), c.variant) << c.word;
    }
    // The five entries match the five codes used in the table above.
    EXPECT_EQ(venn::VennVariant::keys_and_aliases().size(), 5u);
    EXPECT_EQ(venn::VennVariant::default_key(), "basic");
}

TEST(VennBuild, RenderInput) {
    auto [args, title, opts] = tarn::chart_input::parse_all(R"({"labels":["A"],"width":800})");
    const venn::VennSpec s = venn::fill_spec(std::move(args), std::move(title), opts);
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 420);
    EXPECT_TRUE(s.values.empty());
    EXPECT_EQ(s.fill_opacity, 0.38);
    // Through the entry: an unreadable request and one without sets draw nothing.
    for (const char* request : {"not json", "{}", R"({"values":[1,2]})"}) {
        // The third request has values but no labels, and values alone make no set.
        EXPECT_EQ(count(tarn::html::page_text(&venn::build, request), "data-idx="), 0u) << request;
    }
    // The hover data is a JSON text inside the JSON request, which is why its quotes are escaped.
    // The word "unique" has to resolve to the exclusive variant for the mask of the second set to
    // appear.
    const std::string page = tarn::html::page_text(&venn::build, R"({"labels":["A","B"],"variant":"unique",)"
                                                                 R"("hover_json":"[{\"title\":\"Set A\"}]"})");
    EXPECT_NE(page.find("mask=\"url(#vex1)\""), std::string::npos);
    EXPECT_NE(page.find("\"title\":\"Set A\""), std::string::npos);
}

TEST(VennLayout, WorkedExamples) {
    struct Case {
        const char* name;
        venn::VennSpec spec;
        venn::VennFlags flags;
        std::vector<std::string> circles;
        std::vector<std::string> names;
    };
    // The title takes 22 from the height: the centres move down by 11, from 210 to 221, and the
    // full radius shrinks from 133.92 to 126.
    auto titled = sets({"A", "B"}, {10, 5});
    titled.title = "T";
    auto five = sets({"a", "b", "c", "d", "e"});
    five.width = five.height = 600;
    // The full radii agree with R = 0.36 x (shorter side - 48): 0.36 x 372 = 133.92 and 0.36 x 552
    // = 198.72. Under euler the centres stay and a radius becomes R x sqrt(value / largest value),
    // so 30 of 40 gives 133.92 x 0.866 = 115.98. The five sets stand on a ring around the middle,
    // the first at the top and the others clockwise.
    const std::vector<Case> cases = {
        {"three sets",
         sets({"Set A", "Set B", "Set C"}, {40, 30, 20, 15, 10, 5, 8}),
         {},
         {"213.04 243.48 133.92", "346.96 243.48 133.92", "280.00 166.48 133.92"},
         {"126.80 290.60", "433.20 290.60", "280.00 74.05"}},
        {"three sets, euler",
         sets({"Set A", "Set B", "Set C"}, {40, 30, 20, 15, 10, 5, 8}),
         {.euler = true},
         {"213.04 243.48 133.92", "346.96 243.48 115.98", "280.00 166.48 94.70"},
         {"126.80 290.60", "421.65 284.82", "280.00 102.30"}},
        {"two sets, euler, titled", titled, {.euler = true}, {"210.70 221.00 126.00", "349.30 221.00 89.10"}, {}},
        {"one set", sets({"Only"}), {.minimal = true}, {"280.00 210.00 133.92"}, {"280.00 147.04"}},
        {"five sets", five, {}, {"300.00 190.70 198.72", "403.95 266.23 198.72", "364.24 388.42 198.72",
                                 "235.76 388.42 198.72", "196.05 266.23 198.72"}, {}},
    };
    for (const Case& c : cases) {
        const std::string page = venn::basic::render_impl(c.spec, c.flags);
        EXPECT_EQ(geometry(page), c.circles) << c.name;
        // An empty list means that the case does not check the name positions, not that no names
        // are drawn.
        if (!c.names.empty()) {
            EXPECT_EQ(name_positions(page), c.names) << c.name;
        }
    }
}

TEST(VennPage, ValuesPaletteAndHeading) {
    auto spec = sets({"Set A", "Set B", "Set C"}, {40, 30, 20, 15, 10, 5, 8});
    std::string page = venn::basic::render_impl(spec, {});
    const auto values = elements(page, "text", "font-size=\"9\"");
    // Seven values are given for three sets, and only the first three are written, one under each
    // name.
    EXPECT_EQ(texts(values), (std::vector<std::string>{"40", "30", "20"}));
    // Each value stands 13 below its name: 290.60 + 13 = 303.60 and 74.05 + 13 = 87.05.
    EXPECT_EQ(column(values, "y"), (std::vector<std::string>{"303.60", "303.60", "87.05"}));
    const auto circles = elements(page, "circle", "data-idx=");
    EXPECT_EQ(column(circles, "fill"), (std::vector<std::string>{"#636efa", "#ef553b", "#00cc96"}));
    EXPECT_EQ(column(circles, "fill-opacity"), (std::vector<std::string>(3, "0.38")));
    EXPECT_EQ(column(circles, "stroke-opacity"), (std::vector<std::string>(3, "0.5")));
    EXPECT_NE(page.find("role=\"group\" width=\"560\" height=\"420\" viewBox=\"0 0 560 420\" data-tw-layout=\"none\"><rect class=\"tw-bg\""), std::string::npos);
    EXPECT_EQ(page.find("tw-ttl"), std::string::npos);

    // Two colours for three sets: the palette starts again, so the third circle takes the first
    // colour.
    spec.palette = {0x112233, 0x445566};
    spec.title = "A & <B>";
    // Title and labels are free text from the request and must reach the page escaped, or their
    // angle brackets would be read as markup.
    spec.labels[0] = "x<y>&z";
    page = venn::basic::render_impl(spec, {});
    EXPECT_EQ(column(elements(page, "circle", "data-idx="), "fill"),
              (std::vector<std::string>{"#112233", "#445566", "#112233"}));
    EXPECT_NE(page.find("<text x=\"280.00\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" "
                        "font-size=\"13\" font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">A &amp; &lt;B&gt;</text>"),
              std::string::npos);
    EXPECT_NE(page.find(">x&lt;y&gt;&amp;z</text>"), std::string::npos);

    // Truncated toward zero; no value, no text; NaN no text; infinities saturate.
    page = venn::basic::render_impl(sets({"a", "b", "c", "d", "e"}, {2.9, -2.9, NAN, INFINITY}), {});
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"9\"")),
              (std::vector<std::string>{"2", "-2", "9223372036854775807"}));
}

TEST(VennPage, EulerEdgeValues) {
    // M counts only finite values; others and values below the floor draw at 0.35 R.
    const std::string page = venn::basic::render_impl(sets({"a", "b", "c", "d", "e"}, {16, -3, NAN, INFINITY}),
                                                      {.euler = true});
    // The largest finite value is 16, so the infinity does not shrink the first circle. The floor
    // is 0.35 x 133.92 = 46.87 and would hold for values below 16 x 0.35 x 0.35 = 1.96. The fifth
    // set has no value at all and gets the floor as well.
    EXPECT_EQ(column(elements(page, "circle", "data-idx="), "r"),
              (std::vector<std::string>{"133.92", "46.87", "46.87", "46.87", "46.87"}));
}

TEST(VennPage, Variants) {
    const auto spec = sets({"A", "B"});
    const auto filled = elements(venn::basic::render_impl(spec, {.filled = true}), "circle", "data-idx=");
    EXPECT_EQ(filled[0]["fill-opacity"], "0.55");
    EXPECT_EQ(filled[0]["stroke"], "none");
    const auto minimal = elements(venn::basic::render_impl(spec, {.minimal = true}), "circle", "data-idx=");
    EXPECT_EQ(minimal[1]["fill"], "none");
    EXPECT_EQ(minimal[1]["stroke"], "#ef553b");
    EXPECT_EQ(minimal[1]["stroke-width"], "2");

    // In a mask white shows and black hides. Each mask paints its own set's circle white first and
    // the other one black after it, so only the part that belongs to that set alone stays visible.
    // The order matters: a white circle painted last would bring the overlap back.
    const std::string exclusive = venn::basic::render_impl(spec, {.exclusive = true});
    EXPECT_NE(exclusive.find("<defs><mask id=\"vex0\" maskUnits=\"userSpaceOnUse\"><rect x=\"0\" y=\"0\" "
                             "width=\"100%\" height=\"100%\" fill=\"black\"/><circle cx=\"206.34\" cy=\"210.00\" "
                             "r=\"133.92\" fill=\"white\"/><circle cx=\"353.66\" cy=\"210.00\" r=\"133.92\" "
                             "fill=\"black\"/></mask><mask id=\"vex1\""),
              std::string::npos);
    // The exclusive variant draws every set twice: a faint whole circle that carries the index,
    // and a strong one cut by the set's mask.
    const auto base = elements(exclusive, "circle", "data-idx=");
    EXPECT_EQ(column(base, "fill-opacity"), (std::vector<std::string>{"0.14", "0.14"}));
    const auto strong = elements(exclusive, "circle", "mask=");
    EXPECT_EQ(column(strong, "mask"), (std::vector<std::string>{"url(#vex0)", "url(#vex1)"}));
    EXPECT_EQ(column(strong, "fill-opacity"), (std::vector<std::string>{"0.7", "0.7"}));
}

TEST(VennPage, NothingToDraw) {
    // The counter is shared by the tests of one process, so only its change can be checked, not a
    // fixed number.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(venn::basic::render_impl(sets({}, {1, 2}), {.exclusive = true}), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(VennPage, ExclusivePagesBeyondTheMachine) {
    // 300,000 sets would need 9e10 mask circles: refused before writing.
    std::vector<std::string> labels(300000, "s");
    EXPECT_THROW(venn::basic::render_impl(sets(labels), {.exclusive = true}), std::bad_alloc);
    // The entry answers with the page of an empty request.
    std::string request = R"({"variant":"exclusive","labels":["s")";
    // The loop starts at 1 because the opening text already holds the first label.
    for (int i = 1; i < 300000; ++i) request += ",\"s\"";
    request += "]}";
    const std::string page = tarn::html::page_text(&venn::build, request);
    EXPECT_EQ(count(page, "data-idx="), 0u);
    // Looking for "vex" makes sure that no half-written masks are left on the answered page.
    EXPECT_EQ(count(page, "vex"), 0u);
}

}  // namespace

// Where the circles pile up under the names (many sets), every name and
// value stands on a halo of the card; three light or outlined sets leave
// their texts bare.
TEST(VennPage, NamesOnDeepBlendsStandOnHalos) {
    struct Case {
        std::size_t sets;
        venn::VennFlags flags;
        bool haloed;
    };
    // Three sets are checked plain and outlined without halos; twelve sets need them in each of
    // the three paints listed.
    for (const Case& c : {Case{3, {}, false}, Case{3, {.minimal = true}, false}, Case{12, {}, true},
                          Case{12, {.exclusive = true}, true}, Case{12, {.filled = true}, true}}) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < c.sets; ++i) names.push_back("set " + std::to_string(i));
        // Every set gets a value, so that value texts are checked along with the names.
        const std::string page = venn::basic::render_impl(sets(names, std::vector<double>(c.sets, 40)), c.flags);
        for (const auto& t : elements(page, "text")) {
            if (t["class"] == "tw-ttl") continue;
            // With this paint order the stroke is drawn before the fill and lies behind the
            // letters, which makes it a halo instead of a thicker outline.
            EXPECT_EQ(t["paint-order"] == "stroke", c.haloed) << c.sets << " sets: " << t.text;
        }
    }
}
