// The swarm variant: commits parsed from their labels, packed per group, the
// grid of clusters, captions, summary, legend and tooltips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circle_pack_probe.h"
#include "services/plot/statistical/circle_pack/swarm.h"

namespace cp = tarn::circle_pack;
using tarn_test::circle_geometry;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::pack_spec;
using tarn_test::texts;

namespace {

// Joins the six fields in the order type, automated flag, hash, day, author, message. Hash and day
// are fixed, so the tooltip checks can spell out h1 and 2024-01-02. The message comes last, which
// lets a test put more separators into it.
std::string commit(const std::string& type, const std::string& author = "ann", const std::string& message = "msg",
                   const std::string& automated = "0") {
    return type + "::" + automated + "::h1::2024-01-02::" + author + "::" + message;
}

// The three lists may differ in length, which several tests rely on. The picture is square, so one
// size settles every expected coordinate.
cp::CirclePackSpec swarm(std::vector<std::string> labels, std::vector<std::string> groups, std::vector<double> lines,
                         int size = 700) {
    auto s = pack_spec(std::move(labels), std::move(groups), std::move(lines));
    s.width = s.height = size;
    return s;
}

// Finds captions by their exact font size and colour, since they carry no class or index. If the
// renderer changes either attribute, this returns an empty list, and the check in OneCommit that
// expects no caption would still pass.
std::vector<std::string> captions(const std::string& page) {
    return texts(elements(page, "text", "font-size=\"10\" fill=\"#64748b\""));
}

// An empty list on any of the three sides leaves no complete commit, and the result is then the
// empty string rather than a page without marks.
TEST(CirclePackSwarm, NothingAccepted) {
    EXPECT_EQ(cp::swarm::render(swarm({}, {"g"}, {1})), "");
    EXPECT_EQ(cp::swarm::render(swarm({commit("feat")}, {}, {1})), "");
    EXPECT_EQ(cp::swarm::render(swarm({commit("feat")}, {"g"}, {})), "");
    // Four separators are not enough.
    EXPECT_EQ(cp::swarm::render(swarm({"feat::0::h::d::ann", "a::b"}, {"g", "g"}, {1, 1})), "");
}

TEST(CirclePackSwarm, OneCommit) {
    const std::string page = cp::swarm::render(swarm({commit("feat")}, {"2024-01"}, {12}));
    const auto marks = elements(page, "circle", "data-idx=");
    ASSERT_EQ(marks.size(), 1u);
    // The drawing area keeps 30 free at each side, 58 above and 40 below, so its middle is x = 350
    // and y = 58 + 602 / 2 = 359. The only commit is also the largest and gets radius 26, whatever
    // its line count.
    EXPECT_EQ(circle_geometry(marks)[0], "350.00 359.00 26.00");
    EXPECT_EQ(marks[0]["fill"], "#22c55e");
    EXPECT_TRUE(captions(page).empty());  // one group: no caption
    EXPECT_NE(page.find("viewBox=\"0 0 700 700\""), std::string::npos);
    EXPECT_NE(page.find("COMMITS <tspan font-weight=\"700\" fill=\"#1e293b\">1</tspan>"), std::string::npos);
    EXPECT_NE(page.find("LINES CHANGED <tspan font-weight=\"700\" fill=\"#1e293b\">12</tspan>"), std::string::npos);
    EXPECT_NE(page.find("<text x=\"666\" y=\"64\" text-anchor=\"end\""), std::string::npos);
    // The closing brackets straight after the line count also prove that a commit flagged "0" gets
    // no Automated row.
    EXPECT_NE(page.find("\"kv\":[[\"Type\",\"Feature\"],[\"Group\",\"2024-01\"],[\"Day\",\"2024-01-02\"],"
                        "[\"Hash\",\"h1\"],[\"Author\",\"ann\"],[\"Lines changed\",\"12\"]]"),
              std::string::npos);
}

TEST(CirclePackSwarm, TwoCommitsInOneCluster) {
    // Radii 26 and 4: offsets -4.8 and 26.8 around the cluster's middle.
    const std::string page = cp::swarm::render(swarm({commit("fix"), commit("docs")}, {"g", "g"}, {100, 0}));
    // The centres lie 31.6 apart, which is 26 + 4 plus a gap of 1.6. The pair is centred by its
    // outer edges: -4.8 - 26 = -30.8 on the left and 26.8 + 4 = 30.8 on the right.
    EXPECT_EQ(circle_geometry(elements(page, "circle", "data-idx=")),
              (std::vector<std::string>{"345.20 359.00 26.00", "376.80 359.00 4.00"}));
}

TEST(CirclePackSwarm, LabelFields) {
    const std::string page = cp::swarm::render(swarm(
        {commit("feat", "ann", "a::b::c"), "feat::0::h::d::ann::", commit("feat", "bo", "m", "true"),
         commit("feat", "bo", "m", " 1"), commit("ci", "cy", "m", "1"), commit("Feat", "cy", "neg")},
        {"g", "g", "g", "g", "g", "g"}, {3, 2, 1, 1, 1, -5}));
    EXPECT_NE(page.find("\"title\":\"a::b::c\""), std::string::npos);  // the message keeps its "::"
    EXPECT_NE(page.find("\"title\":\"\""), std::string::npos);         // an empty sixth field
    // Only the exact text "1" marks an automated commit: one hexagon.
    const auto hexagons = elements(page, "polygon", "data-idx=");
    // Stops the test here if the count is wrong, so the indexing below never reads an empty
    // vector.
    ASSERT_EQ(hexagons.size(), 1u);
    EXPECT_EQ(hexagons[0]["data-idx"], "4");
    EXPECT_EQ(hexagons[0]["fill"], "#64748b");  // "ci" is no known type
    EXPECT_EQ(count(page, "[\"Automated\",\"yes\"]"), 1u);
    // -5 lines: 0 in the tooltip and in the totals, the smallest circle.
    EXPECT_NE(page.find("\"title\":\"neg\",\"kv\":[[\"Type\",\"Other\"]"), std::string::npos);
    // 3 + 2 + 1 + 1 + 1 + 0 = 8: the negative count is raised to 0 before summing, otherwise the
    // total would be 3.
    EXPECT_NE(page.find("LINES CHANGED <tspan font-weight=\"700\" fill=\"#1e293b\">8</tspan>"), std::string::npos);
    // The distinct authors are ann, bo and cy, although six commits were given.
    EXPECT_NE(page.find("CONTRIBUTORS <tspan font-weight=\"700\" fill=\"#1e293b\">3</tspan>"), std::string::npos);
    // The legend counts exact types only, and ends with the automated mark.
    const auto legend = texts(elements(page, "text", "fill=\"#475569\""));
    // The first four labels are "feat". Neither "ci" nor the capitalised "Feat" adds to that count
    // or gets an entry of its own.
    EXPECT_EQ(legend, (std::vector<std::string>{"Feature 4", "Automated"}));
    const auto legend_hexagon = elements(page, "polygon", "fill=\"#1e293b\"");
    ASSERT_EQ(legend_hexagon.size(), 1u);
    EXPECT_EQ(legend_hexagon[0].attrs.size(), 3u);  // points, fill, fill-opacity: it is no mark
}

// The shortest list sets the number of commits: ten labels and ten line counts but eight groups
// give eight marks. Group a holds positions 0, 2, 5 and 7, so 4 commits of 5 lines make 20.
TEST(CirclePackSwarm, ShortListsAndGroups) {
    std::vector<std::string> labels;
    for (int i = 0; i < 10; ++i) labels.push_back(commit("test"));
    const std::string page = cp::swarm::render(swarm(labels, {"a", "b", "a", "c", "b", "a", "c", "a"},
                                                     std::vector<double>(10, 5.0)));
    EXPECT_EQ(elements(page, "circle", "data-idx=").size(), 8u);
    EXPECT_EQ(captions(page), (std::vector<std::string>{"a \u00b7 4 commits \u00b7 20 lines",
                                                        "b \u00b7 2 commits \u00b7 10 lines",
                                                        "c \u00b7 2 commits \u00b7 10 lines"}));
}

// The choice between plain and "k" form is made on the unrounded total: 999.6 is below 1000 and
// prints as "1000 lines", while 1000 itself prints as "1.0k". The second group is needed because a
// single group has no caption.
TEST(CirclePackSwarm, CaptionTotals) {
    struct Case {
        double lines;
        const char* text;
    };
    for (const Case& c : {Case{999.4, "999 lines"}, Case{999.6, "1000 lines"}, Case{1000, "1.0k lines"},
                          Case{12345, "12.3k lines"}}) {
        const std::string page = cp::swarm::render(swarm({commit("feat"), commit("fix")}, {"x", "y"}, {c.lines, 1}));
        EXPECT_EQ(captions(page)[0], std::string("x \u00b7 1 commits \u00b7 ") + c.text) << c.lines;
    }
}

TEST(CirclePackSwarm, GridOfEightGroups) {
    std::vector<std::string> labels, groups;
    for (int g = 0; g < 8; ++g) {
        labels.push_back(commit("perf"));
        groups.push_back("g" + std::to_string(g));
    }
    const std::string page = cp::swarm::render(swarm(labels, groups, std::vector<double>(8, 1.0), 980));
    const auto caption = elements(page, "text", "font-size=\"10\" fill=\"#64748b\"");
    ASSERT_EQ(caption.size(), 8u);
    // Cells of 306.67 by 294 in 3 columns, cell radius 135.24.
    EXPECT_EQ(caption[0]["x"] + " " + caption[0]["y"], "183.33 356.24");
    // Index 4 is row 1, column 1: x = 30 + 1.5 * 306.67 = 490, and y = 58 + 1.5 * 294 + 135.24 +
    // 16 = 650.24, so a caption stands 16 below its cell's circle. Index 7 shares that x, as the
    // last row fills from the left and is not centred.
    EXPECT_EQ(caption[4]["x"] + " " + caption[4]["y"], "490.00 650.24");
    EXPECT_EQ(caption[7]["x"] + " " + caption[7]["y"], "490.00 944.24");
    EXPECT_NE(page.find("GROUPS <tspan font-weight=\"700\" fill=\"#1e293b\">8</tspan>"), std::string::npos);
}

TEST(CirclePackSwarm, TitleMarkedAndEscaped) {
    // With one label and one line count, only "<g>" gets a commit and "h" is dropped.
    auto spec = swarm({commit("feat", "<a>", "<script>x")}, {"<g>", "h"}, {1});
    spec.title = "Log & more";
    const std::string page = cp::swarm::render(spec);
    EXPECT_NE(page.find("letter-spacing=\"2\" class=\"tw-ttl\">Log &amp; more</text>"), std::string::npos);
    EXPECT_EQ(page.find("<script>x"), std::string::npos);
    // "g" and "a" are also SVG element names, so these two checks hold only while the page itself
    // writes no such tag without attributes.
    EXPECT_EQ(page.find("<g>"), std::string::npos);
    EXPECT_EQ(page.find("<a>"), std::string::npos);
}

TEST(CirclePackSwarm, LargeGroupStaysBounded) {
    std::vector<std::string> labels;
    std::vector<double> lines;
    for (int i = 0; i < 5000; ++i) {
        labels.push_back(commit(i % 3 == 0 ? "fix" : "feat"));
        // Steps of 37 modulo 400 run through every count from 1 to 400 in mixed order (1, 38, 75
        // and so on), so large and small circles alternate in the packing instead of arriving
        // sorted.
        lines.push_back(1.0 + (i * 37) % 400);
    }
    const std::string page = cp::swarm::render(swarm(labels, std::vector<std::string>(5000, "g"), lines));
    EXPECT_EQ(elements(page, "circle", "data-idx=").size(), 5000u);
}

TEST(CirclePackSwarm, TypeTable) {
    EXPECT_EQ(cp::swarm::type_color("refactor"), 0xa78bfau);
    EXPECT_EQ(cp::swarm::type_label("test"), "Test");
    EXPECT_EQ(cp::swarm::type_label("other"), "Other");
    // Type names are case-sensitive: "Fix" gets the same fallback grey that LabelFields expects
    // for "ci".
    EXPECT_EQ(cp::swarm::type_color("Fix"), 0x64748bu);
}

}  // namespace
