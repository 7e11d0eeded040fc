// The world map built into the library: reading path data and attributes, the
// document parser on a small fixture, the lookup, and the built-in map itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "services/plot/map/_3d/globe.h"
#include "services/plot/map/bubble_map.h"
#include "services/plot/map/svg_parser.h"
#include "services/plot/map/world_data.h"

namespace svg_parser = tarn::map::svg_parser;
namespace world_data = tarn::map::world_data;
using Ring = svg_parser::Ring;

namespace {

TEST(WorldMapPathData, RingsFromRelativePairs) {
    struct Case {
        const char* d;
        std::vector<Ring> rings;
    };
    // Pairs are steps from the current point: 10,10 then 5,0 then 0,5 gives (10,10), (15,10),
    // (15,15). In the fourth case the second ring starts at (1,1) + (2,0) = (3,1). Pairs after L
    // are steps as well: from (4,4), 10-5 leads to (14,-1), then 0.5.5 to (14.5,-0.5), then +1,1
    // to (15.5,0.5).
    const Case cases[] = {
        {"m 10,10 5,0 0,5 z", {{{10, 10}, {15, 10}, {15, 15}}}},
        {"m 1,1 2,2 z", {}},  // two points: no ring
        {"m 0,0 1e1,0 0,1e1 z", {{{0, 0}, {10, 0}, {10, 10}}}},
        // After z the next move is relative to the previous ring's start.
        {"m1,1 1,0 0,1z m2,0 1,0 0,1z", {{{1, 1}, {2, 1}, {2, 2}}, {{3, 1}, {4, 1}, {4, 2}}}},
        // Absolute move; 10-5 is two numbers; 0.5.5 is 0.5 and .5; L and + skipped.
        {"M 4,4 L 10-5 0.5.5 +1,1", {{{4, 4}, {14, -1}, {14.5f, -0.5f}, {15.5f, 0.5f}}}},
        // Invalid numbers give no token; a lone number is dropped.
        {"m 0,0 1e 1,0 - 0,1 7 z", {{{0, 0}, {1, 0}, {1, 1}}}},
        // A move without its pair keeps the current point and starts no ring.
        {"m 1,1 1,0 1,0 m z", {{{1, 1}, {2, 1}, {3, 1}}}},
        {"", {}},
    };
    // Exact comparison is sound here because the expected coordinates are whole numbers and
    // halves, which floats hold exactly.
    for (const Case& c : cases) EXPECT_EQ(svg_parser::parse_path_data(c.d), c.rings) << c.d;
}

TEST(WorldMapPathData, SumsInDoublesSoRoundingDoesNotBuildUp) {
    std::string d = "m 0,0";
    // The start is point 0, so point 1000 is the one reached after all thousand steps. 0.001 has
    // no exact binary form, and a running sum kept in floats would drift visibly over that many
    // additions.
    for (int i = 0; i < 1000; ++i) d += " 0.001,0";
    d += " 0,1 z";
    const std::vector<Ring> rings = svg_parser::parse_path_data(d);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0][1000].first, static_cast<float>(1000 * 0.001));
    EXPECT_EQ(rings[0].back(), (svg_parser::Point{static_cast<float>(1000 * 0.001), 1.0f}));
}

// The search takes the first place where the name, an equals sign and a quote stand together, and
// does not look at what comes before the name. So d has to be written ahead of id in a tag, as the
// fixture does, or d reads the id's value. An absent or unclosed attribute gives no value, which
// is distinct from an attribute that is present and empty.
TEST(WorldMapAttributes, FirstNameEqualsQuote) {
    struct Case {
        const char* tag;
        const char* name;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {R"( d="m1,1" title="A &amp; B" id="AB")", "title", "A &amp; B"},  // not unescaped
        {R"( d="m1,1" title="x" id="AB")", "id", "AB"},
        {R"( title="x" id="AB" d="m1,1")", "d", "AB"},  // `id="` ends in `d="`
        {R"( title="x")", "id", std::nullopt},
        {R"( id="AB)", "id", std::nullopt},  // no closing quote
        {R"( id="")", "id", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(svg_parser::extract_attr(c.tag, c.name), c.value) << c.tag;
}

// A document in the reference map's structure, with its awkward cases.
constexpr std::string_view FIXTURE = R"(<?xml version="1.0"?>
<!-- fixture -->
<svg width="1009.6727" height="665.96301">
<path d="m1,1 1,0 0,1z" title="Andorra" id="AD"/>
<path d="m5,5 1,0 0,1z" title="Bolivia" id="BO"/>
<path d="m6,6 1,0 0,1z" title="Bermuda" id="BM"/>
<path d="m7,7 1,0 0,1z" title="Saint Martin" id="MF"/>
<path d="m8,8 1,0 0,1z" title="Saint Martin" id="SX"/>
<path d="m9,9 1,0 0,1z" title="Baker Island" id="UM-DQ"/>
<path d="m9,9 1,0 0,1z" title="lower" id="ab"/>
<path title="no outline" id="NO"/>
<path d="m9,9 1,1z" title="too small" id="TS"/>
<path d="m2,2 1,0 0,1z" id="UT"/>
<path d="m2,2 1,0 0,1z" title="Unclosed" id="UC"
</svg>
)";

TEST(WorldMapDocument, KeepsTwoLetterShapesInDocumentOrder) {
    const auto shapes = svg_parser::parse_countries(FIXTURE);
    std::vector<std::string> ids, names;
    for (const auto& s : shapes) {
        ids.push_back(s.id);
        names.push_back(s.name);
    }
    // Dropped are the codes that are not two capital letters (UM-DQ, ab), the paths that yield no
    // ring (NO, TS) and the tag that is not closed (UC). A missing title does not drop a shape, so
    // UT stays. BO before BM shows that the order is the document's and not sorted.
    EXPECT_EQ(ids, (std::vector<std::string>{"AD", "BO", "BM", "MF", "SX", "UT"}));
    EXPECT_EQ(names.back(), "");
    EXPECT_EQ(shapes[0].polygons, (std::vector<Ring>{{{1, 1}, {2, 1}, {2, 2}}}));
    EXPECT_TRUE(svg_parser::parse_countries("").empty());
    EXPECT_TRUE(svg_parser::parse_countries("<path d=\"m1,1 1,0 0,1z\" id=\"AB\"").empty());
}

TEST(WorldMapLookup, OverAGivenList) {
    const auto shapes = svg_parser::parse_countries(FIXTURE);
    struct Case {
        const char* query;
        const char* id;  // null: nothing
    };
    // Codes and names both match without regard to ASCII case. Two shapes are called Saint Martin
    // and the first in the list, MF, wins; SX is reached only by its code. The query is not
    // trimmed, so a trailing space finds nothing, and UM-DQ is missing because the parser did not
    // keep it.
    const Case cases[] = {
        {"Saint Martin", "MF"}, {"SAINT MARTIN", "MF"}, {"sx", "SX"},  {"bolivia", "BO"},
        {"um-dq", nullptr},     {"UM-DQ", nullptr},     {"", nullptr}, {"Bolivia ", nullptr},
    };
    for (const Case& c : cases) {
        const auto* found = world_data::lookup_in(shapes, c.query);
        if (c.id == nullptr) {
            EXPECT_EQ(found, nullptr) << c.query;
        } else {
            // The next line dereferences the result, so a null has to end the test here.
            ASSERT_NE(found, nullptr) << c.query;
            EXPECT_EQ(found->id, c.id) << c.query;
        }
    }
}

TEST(WorldMapLookup, BuiltInMap) {
    struct Case {
        const char* query;
        const char* id;  // null: nothing
    };
    // Codes are compared after upper-casing that can turn special letters into ASCII ones: ß
    // becomes SS, the long s with e becomes SE, the dotless i with t becomes IT and the fi
    // ligature FI. Names fold ASCII letters only, so "côte d'ivoire" is found, but a capital Ô
    // does not match ô. The long s literal is split in two because the e would otherwise be read
    // as part of the hex escape.
    const Case cases[] = {
        {"us", "US"},
        {"US", "US"},
        {"Us", "US"},
        {"united states", "US"},
        {"fr", "FR"},
        {"France", "FR"},
        {"fRaNcE", "FR"},
        {"USA", nullptr},
        {" US", nullptr},
        {"CÔTE D'IVOIRE", nullptr},
        {"côte d'ivoire", "CI"},
        {"\xC3\x9F", "SS"},
        {"\xC5\xBF"
         "e",
         "SE"},
        {"\xC4\xB1t", "IT"},
        {"\xEF\xAC\x81", "FI"},
        {"", nullptr},
        {"\xC3", nullptr},
        {"Kosovo", "XK"},
        {"xk", "XK"},
        {"Singapore", nullptr},
    };
    for (const Case& c : cases) {
        const auto* found = world_data::lookup_country(c.query);
        if (c.id == nullptr) {
            EXPECT_EQ(found, nullptr) << c.query;
        } else {
            ASSERT_NE(found, nullptr) << c.query;
            EXPECT_EQ(found->id, c.id) << c.query;
        }
    }
}

TEST(WorldMapLookup, UpperCasingForIds) {
    struct Case {
        std::string_view query, upper;
    };
    // A character changes only if its upper case is plain ASCII, and it may grow: the ligatures
    // ffi and st turn into five letters. In the fourth case the t between the two é is raised
    // while they stay. Cut-off sequences and stray continuation bytes come back byte for byte.
    const Case cases[] = {
        {"ab", "AB"},
        {"\xC3\x9F", "SS"},
        {"\xEF\xAC\x83\xEF\xAC\x86", "FFIST"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9"},  // é has no ASCII upper case: kept
        {"\xC3", "\xC3"},                            // invalid UTF-8 passes unchanged
        {"\xEF\xAC", "\xEF\xAC"},
        {"\x80\x9F", "\x80\x9F"},
    };
    for (const Case& c : cases) EXPECT_EQ(world_data::upper_for_id(c.query), c.upper);
}

TEST(WorldMapScaling, IntoTheUnitSquareByTheMapSize) {
    EXPECT_TRUE(world_data::normalized_polygons({}).empty());
    // x is divided by the map's width and y by its height, each on its own: 504.83635 is half of
    // 1009.6727 and gives 0.5, and the far corner gives (1,1).
    const auto scaled = world_data::normalized_polygons({{{1009.6727f, 665.963f}, {0, 0}, {504.83635f, 0}}});
    EXPECT_EQ(scaled, (std::vector<Ring>{{{1.0f, 1.0f}, {0, 0}, {0.5f, 0}}}));
}

// The counts the map's comment line states.
struct Stated {
    std::size_t territories = 0, rings = 0, points = 0;
};

Stated stated_counts() {
    const std::string_view svg = world_data::WORLD_SVG;
    // The text is cut at the end of the first comment, so the search does not run through the path
    // data. It is copied into a named string because the match results point into it and need it
    // to outlive them.
    const std::string comment(svg.substr(0, svg.find("-->")));
    std::smatch m;
    Stated s;
    // Without a match the counts stay zero, and the test below then fails on its lower limit for
    // territories instead of comparing with nothing.
    if (std::regex_search(comment, m, std::regex(R"((\d+) territories, (\d+) rings, (\d+) points)"))) {
        s.territories = std::stoul(m[1]);
        s.rings = std::stoul(m[2]);
        s.points = std::stoul(m[3]);
    }
    return s;
}

TEST(WorldMapBuiltIn, UniqueCodesPointsInTheBoxAndTheStatedCounts) {
    const auto& shapes = world_data::get_countries();
    std::set<std::string> ids;
    std::vector<std::string> order;
    std::size_t rings = 0, points = 0;
    for (const auto& shape : shapes) {
        // insert reports false in second when the code is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(ids.insert(shape.id).second) << shape.id;
        order.push_back(shape.id);
        EXPECT_FALSE(shape.name.empty()) << shape.id;
        for (const auto& ring : shape.polygons) {
            ++rings;
            points += ring.size();
            EXPECT_GE(ring.size(), 3u);
            for (const auto& [x, y] : ring) {
                // Points on the edge are allowed. Staying inside the box keeps scaled coordinates
                // within 0 to 1, on which the globe's range of 0 to 10000 depends.
                EXPECT_TRUE(x >= 0 && x <= world_data::MAP_WIDTH && y >= 0 && y <= world_data::MAP_HEIGHT)
                    << shape.id << " " << x << "," << y;
            }
        }
    }
    const Stated s = stated_counts();
    EXPECT_GT(s.territories, 150u);
    EXPECT_EQ(shapes.size(), s.territories);
    EXPECT_EQ(rings, s.rings);
    EXPECT_EQ(points, s.points);
    // Sorted by code, so the order in which the base map is drawn is fixed by the map's text.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_TRUE(world_data::WORLD_SVG.starts_with("<?xml"));
    EXPECT_TRUE(world_data::WORLD_SVG.ends_with("</svg>\n"));
}

TEST(WorldMapBuiltIn, ParsedOnceForEveryThread) {
    std::vector<const void*> seen(8);
    std::vector<std::thread> threads;
    // All threads may be the first to ask for the map. Equal addresses show that they got one
    // shared list and not a copy each; the slots exist beforehand, so the writes do not touch one
    // another.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &world_data::get_countries(); });
    for (auto& t : threads) t.join();
    for (const void* p : seen) EXPECT_EQ(p, &world_data::get_countries());
}

// Each code's anchor, turned into degrees as the globe's page turns its
// outline numbers, lies in the country's Natural Earth bounding box.
TEST(WorldMapBuiltIn, CodeAnchorsLieInTheirCountriesInDegrees) {
    // The path comes from a macro set outside this source. A file that does not open ends the test
    // at once, before empty boxes could be compared.
    std::ifstream in(TARN_WORLD_BOUNDS);
    ASSERT_TRUE(in) << TARN_WORLD_BOUNDS;
    std::map<std::string, std::array<double, 4>> boxes;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string code;
        std::array<double, 4> box{};
        // A row holds the code, then west, south, east and north, in the order the box is unpacked
        // further down.
        fields >> code >> box[0] >> box[1] >> box[2] >> box[3];
        boxes[code] = box;
    }
    const auto& shapes = world_data::get_countries();
    // Together with the check that every shape has a box, equal counts mean that the file has no
    // rows left over.
    EXPECT_EQ(boxes.size(), shapes.size());
    for (const auto& shape : shapes) {
        // This has to come before the brackets on the next line, which would insert a box of zeros
        // for a missing code.
        ASSERT_TRUE(boxes.count(shape.id)) << shape.id;
        const auto [west, south, east, north] = boxes[shape.id];
        const auto [ax, ay] = tarn::map::bubble_map::code_anchor(shape);
        // As the globe writes a point (ten-thousandths of the map) and its page reads it back.
        const double x = std::round(ax / world_data::MAP_WIDTH * 10000.0f);
        const double y = std::round(ay / world_data::MAP_HEIGHT * 10000.0f);
        // x from 0 to 10000 covers longitudes -169.11 to 190.49, so places beyond the 180th
        // meridian come out above 180 and their boxes must use the same convention. y grows
        // downwards, so latitude is subtracted from the top: 83.6 down to -58.51.
        const double lon = -169.11 + x * 0.0001 * 359.6;
        const double lat = 83.6 - y * 0.0001 * 142.11;
        EXPECT_TRUE(lon >= west && lon <= east && lat >= south && lat <= north)
            << shape.id << " at " << lon << "," << lat;
    }
}

}  // namespace
