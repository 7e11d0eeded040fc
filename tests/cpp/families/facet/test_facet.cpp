/*
 * Splits one chart request into a cell per facet value and checks each stage, then the finished
 * grid page. The request is parsed, its members are collected, facet_by gives the groups and the
 * layout options give the cell size; from these each cell gets a JSON request of its own, which
 * the family builder draws. The first tests follow that path through the helpers below and compare
 * the cell requests as text. The later ones go through the public builder and look at the page,
 * including the requests that must give no page or fall through to the plain family chart.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "kit/json.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/facet/basic.h"
#include "services/plot/statistical/facet/facet_request.h"

namespace facet = tarn::facet;
namespace json = tarn::json;

namespace {

// Page ids carry a number that can differ between two renders of one request, so it is masked
// before pages are compared as text.
std::string without_page_ids(const std::string& page) {
    return std::regex_replace(page, std::regex("twp[0-9]+"), "twp{N}");
}

// The search resumes one character after each hit, so overlapping matches count too.
std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A request read the way the builder reads it, with the request of each cell.
struct Parsed {
    // The members are collected from this value, the one kept in the struct, and not from a
    // temporary that would be gone after the statement.
    json::Value value;
    facet::Members members;
    facet::Groups groups;
    facet::Layout layout;
};

// The text must be valid JSON with a facet_by array, as both are used unchecked. The steps follow
// their needs: members first, then groups and layout out of them.
Parsed parse(std::string_view text) {
    Parsed p{*json::parse(text), {}, {}, {}};
    p.members = facet::members_of(p.value.as_object());
    p.groups = facet::group_rows(p.members.at("facet_by")->as_array());
    p.layout = facet::layout_of(p.members);
    return p;
}

// One request per group, in the order of the group texts, so index g means the same cell in both
// lists.
std::vector<std::string> cell_requests(const Parsed& p) {
    std::vector<std::string> out;
    for (std::size_t g = 0; g < p.groups.texts.size(); ++g) {
        out.push_back(facet::cell_request(p.members, p.groups, g, p.layout));
    }
    return out;
}

// An array as long as facet_by is split: b owns rows 0 and 2, so values becomes [1,3]. The palette
// has two entries and is copied whole, and so is the array of three inside zeta, since nested
// arrays are not looked at. The request's width gives way to the cell's, family, facet_by and cols
// are left out, and the keys come out sorted.
TEST(Facet, CellsSplitRowArraysByGroup) {
    const Parsed p = parse(R"({"family":"bar","facet_by":["b","a","b"],"values":[1,2,3],)"
                           R"("labels":["x","y","z"],"palette":[1,2],"width":5,"cols":2,"zeta":{"k":[1,2,3]}})");
    EXPECT_EQ(p.groups.texts, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(
        cell_requests(p),
        (std::vector<std::string>{
            R"({"height":280,"labels":["x","z"],"palette":[1,2],"title":"b","values":[1,3],"width":320,"zeta":{"k":[1,2,3]}})",
            R"({"height":280,"labels":["y"],"palette":[1,2],"title":"a","values":[2],"width":320,"zeta":{"k":[1,2,3]}})"}));
}

TEST(Facet, FacetTextsGroupByText) {
    const Parsed p = parse(R"({"facet_by":[1,"1",true,null,[1],{"a":1},2.0,0.5,-3,false]})");
    // Grouping goes by text, so the number 1 and the string "1" share a group, while 2.0 keeps its
    // decimal and would not join a 2. Null, an array and an object have no text of their own and
    // fall together under "?".
    EXPECT_EQ(p.groups.texts, (std::vector<std::string>{"1", "true", "?", "2.0", "0.5", "-3", "false"}));
    EXPECT_EQ(p.groups.group_of_row, (std::vector<std::size_t>{0, 0, 1, 2, 2, 2, 3, 4, 5, 6}));
}

TEST(Facet, ArraysOfAnotherLengthAndLookalikesOfTheRightOne) {
    // Four values for three rows: copied whole. Three colours for three rows:
    // split like data.
    const Parsed p = parse(R"({"facet_by":["a","b","a"],"values":[1,2,3,4],"colors":["r","g","b"]})");
    const auto cells = cell_requests(p);
    EXPECT_NE(cells[0].find(R"("values":[1,2,3,4])"), std::string::npos);
    EXPECT_NE(cells[0].find(R"("colors":["r","b"])"), std::string::npos);
    EXPECT_NE(cells[1].find(R"("colors":["g"])"), std::string::npos);
}

TEST(Facet, TitleOfCells) {
    Parsed p = parse(R"({"facet_by":["g"],"title":"Sales & <costs>","width":1,"height":2})");
    // With a title in the request the cell title is that title, a dash and the group text; without
    // one it is the group text alone. Markup characters stay as they are here, because this is
    // JSON and not yet HTML.
    EXPECT_EQ(cell_requests(p)[0], "{\"height\":280,\"title\":\"Sales & <costs> \u2014 g\",\"width\":320}");
}

// Group b is row 1 of the second facet_by, and its value 6 comes from the second values array.
TEST(Facet, LastOfRepeatedKeysWins) {
    const Parsed p = parse(R"({"facet_by":["x"],"facet_by":["a","b"],"values":[1],"values":[5,6]})");
    EXPECT_EQ(p.groups.texts, (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(cell_requests(p)[1].find(R"("values":[6])"), std::string::npos);
}

struct LayoutCase {
    const char* request;
    std::uint64_t cols;
    std::int64_t width;
    std::int64_t height;
};

class FacetLayout : public ::testing::TestWithParam<LayoutCase> {};
// The parsed value is held in a local, so it outlives the reading of its members.
TEST_P(FacetLayout, Reads) {
    const json::Value v = *json::parse(GetParam().request);
    const facet::Layout l = facet::layout_of(facet::members_of(v.as_object()));
    EXPECT_EQ(l.cols, GetParam().cols);
    EXPECT_EQ(l.cell_width, GetParam().width);
    EXPECT_EQ(l.cell_height, GetParam().height);
}
// Integers count only when written as integers: 2.0, 1e2 and "2" leave the default. Zero columns
// are raised to one, while a zero or negative cell size is taken as given. 9223372036854775807 is
// the largest signed 64-bit value and is kept; one more does not fit and gives the default.
INSTANTIATE_TEST_SUITE_P(
    Table, FacetLayout,
    ::testing::Values(LayoutCase{"{}", 3, 320, 280}, LayoutCase{R"({"cols":0})", 1, 320, 280},
                      LayoutCase{R"({"cols":2.0})", 3, 320, 280}, LayoutCase{R"({"cols":-1})", 3, 320, 280},
                      LayoutCase{R"({"cols":"2"})", 3, 320, 280}, LayoutCase{R"({"cols":5})", 5, 320, 280},
                      LayoutCase{R"({"cell_width":300.0,"cell_height":1e2})", 3, 320, 280},
                      LayoutCase{R"({"cell_width":-5,"cell_height":0})", 3, -5, 0},
                      LayoutCase{R"({"cell_width":9223372036854775808})", 3, 320, 280},
                      LayoutCase{R"({"cell_width":9223372036854775807})", 3, 9223372036854775807, 280}));

// Valid JSON that is not an object, such as null or a list, ends the same way as broken text.
TEST(FacetBuild, UnreadableRequestsGiveNoPage) {
    for (const char* request : {"", "[1,2]", "\"x\"", "{", "{\"family\":\"bar\",}", "null"}) {
        EXPECT_EQ(tarn::html::page_text(&facet::basic::build, request), "") << request;
    }
}

TEST(FacetBuild, UnknownFamilyGivesNoPage) {
    EXPECT_EQ(tarn::html::page_text(&facet::basic::build, R"({"family":"Bar","facet_by":["a"]})"), "");
    EXPECT_EQ(tarn::html::page_text(&facet::basic::build, R"({"family":"nope"})"), "");
}

// A facet_by that is missing, empty or not an array means no grid. The NaN in the first request
// shows that the family builder gets a text it reads just as it would read the original.
TEST(FacetBuild, WithoutFacetsTheFamilyPageForTheRequestAsReceived) {
    for (const char* request : {R"({"family":"bar","labels":["a","b"],"values":[1,NaN]})",
                                R"({"family":"bar","labels":["a"],"values":[1],"facet_by":[]})",
                                R"({"family":"bar","labels":["a"],"values":[1],"facet_by":"a"})"}) {
        EXPECT_EQ(without_page_ids(tarn::html::page_text(&facet::basic::build, request)),
                  without_page_ids(tarn::html::page_text(&tarn::bar::build, request)));
    }
}

TEST(FacetBuild, GridPage) {
    const std::string page = tarn::html::page_text(
        &facet::basic::build,
        R"({"family":"bar","title":"A & B","facet_by":["b","a","b"],"labels":["x","y","z"],"values":[1,2,3]})");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The width is 3 * 320 + 2 * 14 + 32 = 1020, and the height 280 + 22 + 32 + 27 = 361,
    // the 27 being there for the title.
    EXPECT_EQ(page.rfind("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>A &amp; B</title>"
                         "<meta name=\"tw-content-size\" content=\"1020x361\"><style>*{box-sizing:border-box}",
                         0),
              0u);
    EXPECT_NE(page.find(".tw-facet-grid{display:grid;grid-template-columns:repeat(3,minmax(320px,1fr));gap:14px}"),
              std::string::npos);
    EXPECT_NE(page.find("</style></head><body><p class=\"tw-facet-title tw-ttl\">A &amp; B</p><div class=\"tw-facet-grid\">"
                        "<div class=\"tw-facet-cell\" style=\"width:320px\"><iframe class=\"tw-facet-frame\" "
                        "style=\"width:320px;height:280px;border:0;background:transparent\" loading=\"lazy\" "
                        "srcdoc=\"&lt;!DOCTYPE html&gt;&lt;html lang=&quot;en&quot;&gt;"),
              std::string::npos);
    // Two groups give two cells, although the grid has three columns.
    EXPECT_EQ(count(page, "<div class=\"tw-facet-cell\""), 2u);
    EXPECT_NE(page.find("\"></iframe><div class=\"tw-facet-label\">b</div></div><div class=\"tw-facet-cell\""),
              std::string::npos);
    EXPECT_TRUE(page.ends_with("<div class=\"tw-facet-label\">a</div></div></div></body></html>"));
    // The embedded pages keep their apostrophes; their double quotes are entities.
    EXPECT_NE(page.find("'Segoe UI'"), std::string::npos);
    // Eight is the length of the opening srcdoc=" text. The next double quote after it must be the
    // one that closes the attribute; an unescaped quote inside the embedded page would cut it
    // short.
    const std::size_t srcdoc = page.find("srcdoc=\"") + 8;
    EXPECT_EQ(page.find('"', srcdoc), page.find("\"></iframe>"));
}

struct SizeCase {
    // Raw JSON put after the facet_by array, so it is either empty or begins with a comma.
    const char* extra;
    int groups;
    const char* size;
};

class FacetContentSize : public ::testing::TestWithParam<SizeCase> {};
TEST_P(FacetContentSize, Meta) {
    std::string facets;
    // The facet values are distinct numbers written as strings, so the number of groups is exactly
    // the number asked for.
    for (int g = 0; g < GetParam().groups; ++g) facets += (g ? ",\"" : "\"") + std::to_string(g) + "\"";
    const std::string page = tarn::html::page_text(
        &facet::basic::build, std::string(R"({"family":"bar","facet_by":[)") + facets + "]" + GetParam().extra + "}");
    EXPECT_NE(page.find(std::string("content=\"") + GetParam().size + "\""), std::string::npos) << page.substr(0, 200);
}
// Five cells in three columns take two rows: 2 * (280 + 22) + 14 + 32 = 650, or 677 with a title.
// The width counts the columns asked for, not the cells: 10 * 320 + 9 * 14 + 32 = 3358 for two
// cells. Negative sizes go through the same sum, and a sum too large for 64 bits stops at the
// largest value.
INSTANTIATE_TEST_SUITE_P(
    Table, FacetContentSize,
    ::testing::Values(SizeCase{R"(,"title":"T")", 5, "1020x677"}, SizeCase{"", 5, "1020x650"},
                      SizeCase{R"(,"cols":10)", 2, "3358x334"}, SizeCase{R"(,"cols":0)", 2, "352x650"},
                      SizeCase{R"(,"cell_width":-100,"cell_height":-22)", 1, "-240x32"},
                      SizeCase{R"(,"cell_width":9223372036854775807)", 4, "9223372036854775807x650"}));

// A NaN token, which plain JSON does not have, is read as 0 and so becomes the group "0" instead
// of spoiling the request.
TEST(FacetBuild, NonFiniteTokensAreCleaned) {
    const std::string page =
        tarn::html::page_text(&facet::basic::build, R"({"family":"bar","facet_by":[NaN,1],"values":[1,2]})");
    EXPECT_NE(page.find("<div class=\"tw-facet-label\">0</div>"), std::string::npos);
}

}  // namespace
