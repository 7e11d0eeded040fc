// The bipartite chord: groups and item angles, attribute extents, title lines,
// swatches, and its own hover records.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/chord/bipartite.h"
#include "services/plot/statistical/chord/build.h"
#include "services/plot/statistical/common/name_fit.h"
#include "kit/unicode_case_table.h"
#include "support/page_probe.h"

namespace chord = tarn::chord;
using tarn_test::column;
using tarn_test::elements;

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

std::string page_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return chord::bipartite::render(chord::fill_spec(std::move(args), std::move(title), opts, chord::ChordVariant::Bipartite));
}

// The angle in degrees of an item group's translate(x y), at the default size.
double item_angle(const tarn_test::Element& g) {
    const std::string& t = g["transform"];
    const std::size_t open = t.find('(');
    const std::size_t space = t.find(' ', open);
    const double x = std::stod(t.substr(open + 1, space - open - 1));
    const double y = std::stod(t.substr(space + 1));
    double a = std::atan2(y - 357.0, x - 350.0) / DEG;
    return a < 0 ? a + 360.0 : a;
}

// The hover data array of a page, as written.
std::string hover_data(const std::string& page) {
    const std::size_t at = page.find("var data=") + 9;
    return page.substr(at, page.find(";", at) - at);
}

TEST(BipartiteChord, NothingToDraw) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(page_of(R"({"labels":["a"]})"), "");
    EXPECT_EQ(page_of(R"({"axes":["x"]})"), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(BipartiteChord, GroupsAndItemAngles) {
    const std::string page = page_of(R"({"labels":["p","q","r","s"],"categories":["a","a","b","c"],"axes":["x"]})");
    const auto names = elements(page, "text", "letter-spacing=\"0.6\"");
    EXPECT_EQ(tarn_test::texts(names), (std::vector<std::string>{"C", "B", "A"}));
    const auto items = elements(page, "g", "rotate(");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_NEAR(item_angle(items[0]), 214.125, 0.01);
    EXPECT_NEAR(item_angle(items[1]), 251.375, 0.01);
    EXPECT_NEAR(item_angle(items[2]), 170.875, 0.01);  // b: 152.25 to 189.5
    EXPECT_NEAR(item_angle(items[3]), 127.625, 0.01);  // c: 109 to 146.25
    // Group c's bracket: 109 to 146.25 degrees on radius 234.5 + 148.
    const auto brackets = elements(page, "path", "stroke=\"#1e293b\"");
    ASSERT_EQ(brackets.size(), 3u);
    const double rb = 0.335 * 700 + 148;
    char start[64];
    std::snprintf(start, sizeof start, "M%.2f,%.2f A", 350 + rb * std::cos(109 * DEG), 357 + rb * std::sin(109 * DEG));
    EXPECT_EQ(brackets[0]["d"].substr(0, std::string(start).size()), start);
}

TEST(BipartiteChord, OneGroupAndNoGroups) {
    const std::string shared = page_of(R"({"labels":["p","q"],"categories":["g","g"],"axes":["x"]})");
    const auto items = elements(shared, "g", "rotate(");
    EXPECT_NEAR(item_angle(items[0]), 109 + 0.5 * 161 / 2, 0.01);
    EXPECT_NE(elements(shared, "path", "stroke=\"#1e293b\"")[0]["d"].find(" 0 0 1 "), std::string::npos);

    const std::string none = page_of(R"({"labels":["p","q"],"axes":["x"]})");
    for (const auto& g : elements(none, "g", "rotate(")) EXPECT_EQ(g["transform"], "translate(584.50 357.00) rotate(180.00)");
    const auto names = elements(none, "text", "letter-spacing=\"0.6\"");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].text, "");
    EXPECT_NE(hover_data(none).find(R"({"title":"p","kv":[["Group",""]]})"), std::string::npos);
    // Categories past the last item belong to no item and make no group.
    const std::string surplus = page_of(R"({"labels":["p"],"categories":["g","h"],"axes":["x"]})");
    EXPECT_EQ(tarn_test::texts(elements(surplus, "text", "letter-spacing=\"0.6\"")), std::vector<std::string>{"G"});
}

TEST(BipartiteChord, AttributeExtents) {
    // One linked attribute spans -86 to 105 degrees.
    const std::string one = page_of(R"({"labels":["p"],"categories":["g"],"axes":["x"],"edges_i":[0],"edges_j":[0]})");
    const auto ring = elements(one, "path", "data-idx=\"1\"");
    ASSERT_EQ(ring.size(), 1u);
    const double ro = 0.26 * 700 + 96;
    char start[64];
    std::snprintf(start, sizeof start, "M%.2f,%.2fA", 350 + ro * std::cos(-86 * DEG), 357 + ro * std::sin(-86 * DEG));
    EXPECT_EQ(ring[0]["d"].substr(0, std::string(start).size()), start);
    // Links to the first of two attributes only: the second still spans one link's share.
    const std::string two =
        page_of(R"({"labels":["p"],"categories":["g"],"axes":["x","y"],"edges_i":[0,0,7],"edges_j":[0,0,0]})");
    EXPECT_NE(hover_data(two).find(R"({"title":"x","kv":[["Linked items","3"]]})"), std::string::npos);
    EXPECT_NE(hover_data(two).find(R"({"title":"y","kv":[["Linked items","0"]]})"), std::string::npos);
}

// Attributes no link reaches take one link's share of the ring as the
// linked ones do: the ring runs from -86 to 105 degrees whatever the links,
// clear of the items' half (109 to 270 degrees).
TEST(BipartiteChord, TheRingKeepsToItsHalfWhateverTheLinks) {
    struct Case {
        const char* what;
        const char* links;
    };
    const Case cases[] = {
        {"one link of seven attributes", R"("edges_i":[0],"edges_j":[0])"},
        {"no link at all", R"("edges_i":[],"edges_j":[])"},
        {"a link to every attribute", R"("edges_i":[0,0,0,0,0,0,0],"edges_j":[0,1,2,3,4,5,6])"},
        {"links to one attribute only", R"("edges_i":[0,0,0],"edges_j":[3,3,3])"},
    };
    const double ri = 0.26 * 700, ro = ri + 96;
    for (const Case& c : cases) {
        const std::string page = page_of(std::string(R"({"labels":["p"],"categories":["g"],)") +
                                         R"("axes":["a","b","c","d","e","f","g"],)" + c.links + "}");
        const auto ring = elements(page, "path", "Z\"");
        ASSERT_EQ(ring.size(), 7u) << c.what;
        char start[64], end[64];
        std::snprintf(start, sizeof start, "M%.2f,%.2fA", 350 + ro * std::cos(-86 * DEG), 357 + ro * std::sin(-86 * DEG));
        std::snprintf(end, sizeof end, "L%.2f,%.2fA", 350 + ri * std::cos(105 * DEG), 357 + ri * std::sin(105 * DEG));
        EXPECT_TRUE(ring.front()["d"].starts_with(start)) << c.what << ": " << ring.front()["d"];
        EXPECT_NE(ring.back()["d"].find(end), std::string::npos) << c.what << ": " << ring.back()["d"];
    }
}

// Items standing closer along the ring than their names need are named
// every k-th in each group, the least k at which every name keeps its first
// letters and ends where the names beside it stand a line apart; an item
// left unnamed keeps its tooltip on its swatches (or a sliver where it has
// none). Items with room are all named, as before.
TEST(BipartiteChord, CrowdedItemsAreNamedEveryKth) {
    struct Case {
        std::size_t items;
        std::size_t every;  // the names kept: 1 where all are
    };
    // 700 x 700: items on radius 234.5 over 161 degrees, names from 12 px in
    // (19 px with one swatch), a line of 13 px.
    for (const Case& c : {Case{25, 1}, Case{60, 2}, Case{200, 5}, Case{1000, 25}}) {
        std::string labels, categories;
        for (std::size_t i = 0; i < c.items; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "C%03zu", i + 1);
            labels += std::string(i ? "," : "") + "\"" + name + "\"";
            categories += std::string(i ? "," : "") + "\"g\"";
        }
        const std::string page = page_of(R"({"labels":[)" + labels + R"(],"categories":[)" + categories +
                                         R"(],"axes":["x"],"edges_i":[1],"edges_j":[0]})");
        const auto names = elements(page, "text", "font-size=\"10.5\"");
        const auto unnamed = elements(page, "g", "rotate(");
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < c.items; i += c.every) kept.push_back(std::to_string(i));
        EXPECT_EQ(column(names, "data-idx"), kept) << c.items;
        std::size_t carry_tooltip = 0;
        for (const auto& g : unnamed) carry_tooltip += g.has("data-idx");
        EXPECT_EQ(carry_tooltip, c.items - kept.size()) << c.items;
        for (const auto& name : names) EXPECT_GE(name.text.size(), 3u) << c.items << ": " << name.text;
        // Item 1 has the one link: named or not, its swatch stands.
        EXPECT_EQ(elements(page, "rect", "height=\"8\"").size(), 1u);
        if (c.every > 1) {
            EXPECT_EQ(elements(page, "rect", "fill=\"transparent\"").size(), c.items - kept.size() - (c.every > 1));
            // The least k: one fewer would leave some name less room than its first letters need.
            const double pitch = 161 * DEG / static_cast<double>(c.items), r = 0.335 * 700;
            const double least = tarn::common::name_least_room("C001", 10.5 * 1.1);
            EXPECT_LT(r - 12 - 13 / (pitch * static_cast<double>(c.every - 1)), least) << c.items;
            EXPECT_GE(r - 12 - 13 / (pitch * static_cast<double>(c.every)), least) << c.items;
        }
    }
}

TEST(BipartiteChord, LinksAndSwatches) {
    const std::string page = page_of(
        R"({"labels":["p","q"],"categories":["g","g"],"axes":["x","y"],"palette":[1,2],)"
        R"("edges_i":[1,1,0,-1,1],"edges_j":[1,1,0,0,5]})");
    const auto links = elements(page, "path", "stroke-width=\"1.1\"");
    EXPECT_EQ(column(links, "data-idx"), (std::vector<std::string>{"1", "1", "0"}));  // the item of each link
    EXPECT_EQ(column(links, "stroke"), (std::vector<std::string>{"#000002", "#000002", "#000001"}));
    const auto swatches = elements(page, "rect", "height=\"8\"");
    EXPECT_EQ(column(swatches, "fill"), (std::vector<std::string>{"#000001", "#000002", "#000002"}));
    EXPECT_EQ(column(swatches, "x"), (std::vector<std::string>{"8.00", "8.00", "15.00"}));
    const auto labels = elements(page, "text", "font-size=\"10.5\"");
    EXPECT_EQ(column(labels, "x"), (std::vector<std::string>{"19.00", "26.00"}));
    EXPECT_EQ(column(labels, "data-idx"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(column(elements(page, "path", "fill=\"#00000"), "data-idx"), (std::vector<std::string>{"2", "3"}));
}

TEST(BipartiteChord, TitleLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{
             {"SEVENSS EIGHTSSS FIVES", {"SEVENSS EIGHTSSS", "FIVES"}},
             {"EIGHTSSS EIGHTSSS", {"EIGHTSSS EIGHTSSS"}},
             {"A B C D", {"A B C D"}},
             {"  ONE  ", {"  ONE  "}},
             {"", {""}},
             {"AB\xE3\x80\x80" "CDEFGH IJ", {"AB\xE3\x80\x80" "CDEFGH", "IJ"}},  // an ideographic space
         }) {
        EXPECT_EQ(chord::bipartite::title_lines(c.text), c.lines) << c.text;
    }
    // In the page: upper-cased with the full mappings, then split; tspans
    // centred on the title point.
    const std::string page = page_of(R"({"labels":["p"],"axes":["straße and more"],"categories":["ﬁsh"]})");
    const auto lines = elements(page, "tspan");
    EXPECT_EQ(tarn_test::texts(lines), (std::vector<std::string>{"STRASSE AND", "MORE"}));
    EXPECT_EQ(elements(page, "text", "letter-spacing=\"0.6\"")[0].text, "FISH");
    EXPECT_NE(hover_data(page).find(R"("title":"straße and more")"), std::string::npos);
}

TEST(BipartiteChord, EscapedTexts) {
    const std::string page =
        page_of(R"({"title":"</script><b>","labels":["<i>"],"categories":["a&b"],"axes":["'q'"]})");
    EXPECT_EQ(elements(page, "text", "tw-ttl")[0].text, "&lt;/script&gt;&lt;b&gt;");
    EXPECT_EQ(elements(page, "text", "font-size=\"10.5\"")[0].text, "&lt;i&gt;");
    EXPECT_EQ(elements(page, "text", "letter-spacing=\"0.6\"")[0].text, "A&amp;B");
    EXPECT_EQ(elements(page, "tspan")[0].text, "&#39;Q&#39;");
    EXPECT_EQ(page.find("</script><b>"), std::string::npos);
}

// Long names on a picture of the gallery's size: a group's name is
// shortened to the room by its bracket (whole in its tooltip), an item's
// stops short of its neighbours' near the middle, an axis's takes no more
// lines than its band holds; short names stand as written.
TEST(BipartiteChord, LongNamesKeepToTheirRoom) {
    const std::string words = "Northern regional distribution centre for chilled goods, returns and the weekly crate";
    const std::string request = R"({"width":1240,"height":1080,"labels":[")" + words + R"(","Solar rooftops"],)" +
                                R"("categories":[")" + words + R"(","Energy"],"axes":[")" + words + " " + words +
                                R"(","Jobs"],)" +
                                R"("edges_i":[0,1],"edges_j":[0,1]})";
    const std::string page = page_of(request);
    const auto groups = elements(page, "text", "letter-spacing=\"0.6\"");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].text, "ENERGY");
    EXPECT_NE(page.find("<title>" + tarn::unicode_case::upper_full(words) + "</title>NORTHERN REGIONAL"),
              std::string::npos);
    EXPECT_LT(groups[1].text.size(), words.size() + 20);
    const auto items = elements(page, "text", "font-size=\"10.5\"");
    EXPECT_EQ(items[1].text, "Solar rooftops");
    EXPECT_NE(page.find(R"(data-idx="0">Northern regional distribution centre for chilled goo&#8230;</text>)"),
              std::string::npos);
    const auto lines = elements(page, "tspan");
    ASSERT_EQ(lines.size(), 9u);  // eight of the long name's, one of "Jobs"
    EXPECT_TRUE(lines[7].text.ends_with("&#8230;")) << lines[7].text;
    EXPECT_EQ(lines[8].text, "JOBS");
}

// A width or height below one pixel is no picture: the diagram is drawn at
// the size it stands whole at, its centre in the middle of that picture; a
// small picture that is one is drawn as asked.
TEST(BipartiteChord, NoPictureSizeDrawsTheWholeDiagram) {
    struct Case {
        const char* size;
        const char* svg;
    };
    const Case cases[] = {
        {R"("width":80,"height":-80)", R"(width="1240" height="1080" viewBox="0 0 1240 1080")"},
        {R"("width":0,"height":0)", R"(width="1240" height="1080" viewBox="0 0 1240 1080")"},
        {R"("width":-2147483648,"height":700)", R"(width="1240" height="1080" viewBox="0 0 1240 1080")"},
        {R"("width":1,"height":1)", R"(width="1" height="1" viewBox="0 0 1 1")"},
    };
    for (const Case& c : cases) {
        const std::string page = page_of(std::string(R"({"labels":["p","q"],"categories":["g","g"],"axes":["x"],)") +
                                         c.size + "}");
        EXPECT_NE(page.find(c.svg), std::string::npos) << c.size;
        if (std::string_view(c.svg).starts_with(R"(width="1240")")) {
            // Item q stands at 109 + 0.75 * 161 degrees from (620, 550.8), on radius 0.335 * 1080.
            const auto items = elements(page, "g", "rotate(");
            ASSERT_EQ(items.size(), 2u);
            const double a = (109 + 0.75 * 161) * DEG, r = 0.335 * 1080;
            char at[64];
            std::snprintf(at, sizeof at, "translate(%.2f %.2f)", 620 + r * std::cos(a), 550.8 + r * std::sin(a));
            EXPECT_EQ(items[1]["transform"].substr(0, std::string(at).size()), at) << c.size;
        }
    }
}

}  // namespace
