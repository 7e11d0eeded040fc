/*
 * Checks the writers of SVG attributes and of rotate() turns byte for byte. The attribute writers
 * append to a string; a turn can be appended bare, appended as a transform attribute, or written
 * into a caller's buffer of ROTATE_BYTES, and the three must agree. Further tests push extreme
 * numbers through that buffer, and a table read from a file runs the named forms along with the
 * origin and style variants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/statistical/common/svg_attr.h"
#include "support/table_file.h"

namespace {

namespace common = tarn::common;

TEST(SvgAttr, EachFormWritesOneAttribute) {
    // Values that don't fit a form are fitted to it: -3.9 loses its fraction towards zero, and
    // infinity becomes the largest 32-bit integer. -0.001 rounds to zero but keeps its sign, and
    // the colour drops its top byte.
    std::string out = "<rect";
    common::attr_i(out, "x", -12);
    common::attr_trunc(out, "y", -3.9);
    common::attr_trunc(out, "w", std::numeric_limits<double>::infinity());
    common::attr_index(out, "data-idx", 18446744073709551615u);
    common::attr_f2(out, "data-v", -0.001);
    common::attr_text(out, "data-lbl", "a<b&\"c\"'");
    common::attr_color(out, "fill", 0xff636efa);
    common::attr_shortest(out, "stroke-width", 1.5);
    common::attr_raw(out, "stroke", "#e11d48");
    // attr_open stops after the opening quote, so the caller has to write the value and the
    // closing quote.
    common::attr_open(out, "d");
    out += "M0,0\"/>";
    EXPECT_EQ(out,
              "<rect x=\"-12\" y=\"-3\" w=\"2147483647\" data-idx=\"18446744073709551615\" data-v=\"-0.00\" "
              "data-lbl=\"a&lt;b&amp;&quot;c&quot;&#39;\" fill=\"#636efa\" stroke-width=\"1.5\" "
              "stroke=\"#e11d48\" d=\"M0,0\"/>");
}

// A turn in each number form the pages use: its bytes are what the pages'
// golden texts hold.
TEST(SvgAttr, TurnsInEachForm) {
    using common::TurnNumber;
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    // A form names a number kind each for the angle, x and y, then the separator. F2 takes 210.125
    // up to 210.13 where Fixed2 takes 12.125 to the even 12.12, and F2 holds 1e300 to the largest
    // unsigned 64-bit count of hundredths. Int cuts towards zero, turns NaN into 0 and holds
    // infinities to the signed 64-bit limits.
    const struct {
        double degrees, x, y;
        common::TurnForm form;
        const char* want;
    } cases[] = {
        {-45, 12.345, 80, common::TURN_F2, "rotate(-45.00 12.35 80.00)"},
        {-0.001, -0.004, 1e300, common::TURN_F2, "rotate(-0.00 -0.00 184467440737095516.15)"},
        {-40, 118, 100, common::TURN_INT_COMMAS, "rotate(-40,118,100)"},
        {-0.0, 7, 9, common::TURN_INT_COMMAS, "rotate(-0,7,9)"},  // a turn by minus a rotation of 0
        {-0.7, 3.9, NaN, common::TURN_INT, "rotate(-0 3 0)"},
        {-INF, INF, -3e30, common::TURN_INT,
         "rotate(-9223372036854775808 9223372036854775807 -9223372036854775808)"},
        {-90, 300.5, 210.125, common::TURN_WHOLE_ANGLE, "rotate(-90 300.50 210.13)"},
        {-42, 61.25, 80, common::TURN_WHOLE_ANGLE_COMMAS, "rotate(-42,61.25,80.00)"},
        {-90, 14, 93.333, {TurnNumber::Int, TurnNumber::Int, TurnNumber::F2, ','}, "rotate(-90,14,93.33)"},
        {12.125, 0.125, -0.004, {TurnNumber::Fixed2, TurnNumber::Fixed2, TurnNumber::Fixed2, ','},
         "rotate(12.12,0.12,-0.00)"},  // the fixed form rounds halves to even
        {NaN, INF, 1, {TurnNumber::Fixed2, TurnNumber::Fixed2, TurnNumber::Fixed2, ','}, "rotate(NaN,inf,1.00)"},
        {-90, 14, 212.5, common::TURN_SHORTEST_COMMAS, "rotate(-90,14,212.5)"},
        {NaN, -INF, -0.0, common::TURN_SHORTEST_COMMAS, "rotate(NaN,-inf,-0)"},
    };
    for (const auto& c : cases) {
        std::string turned = "<text";
        common::put_rotate(turned, c.degrees, c.x, c.y, c.form);
        EXPECT_EQ(turned, std::string("<text") + c.want);

        std::string attr;
        common::attr_rotate(attr, c.degrees, c.x, c.y, c.form);
        EXPECT_EQ(attr, std::string(" transform=\"") + c.want + "\"");

        char at[common::ROTATE_BYTES];
        // write_rotate returns the end of what it wrote, and the string is built from that range,
        // so no terminating zero is needed.
        EXPECT_EQ(std::string(at, common::write_rotate(at, c.degrees, c.x, c.y, c.form)), c.want);
    }
}

// The widest turn fits the room the writer asks for.
TEST(SvgAttr, TheWidestTurnFitsItsRoom) {
    // The largest double has 309 digits before the point and the minus sign adds a byte, so no
    // finite value is longer with two fixed decimals.
    const double widest = -std::numeric_limits<double>::max();
    char at[common::ROTATE_BYTES];
    const common::TurnForm fixed = {common::TurnNumber::Fixed2, common::TurnNumber::Fixed2,
                                    common::TurnNumber::Fixed2, ','};
    const std::size_t written = static_cast<std::size_t>(common::write_rotate(at, widest, widest, widest, fixed) - at);
    EXPECT_LE(written, common::ROTATE_BYTES);
    EXPECT_EQ(std::string(at, 8), "rotate(-");
    EXPECT_EQ(at[written - 1], ')');
}

// The longest shortest text is the least subnormal's, written without an
// exponent.
TEST(SvgAttr, TheLongestShortestTurnFitsItsRoom) {
    // Written without an exponent, this value takes a sign, "0.", 323 zeros and a 5, which is 327
    // bytes.
    const double least = -std::numeric_limits<double>::denorm_min();
    char at[common::ROTATE_BYTES];
    char* end = common::write_rotate(at, least, least, least, common::TURN_SHORTEST_COMMAS);
    const std::string text(at, static_cast<std::size_t>(end - at));
    EXPECT_LE(text.size(), common::ROTATE_BYTES);
    EXPECT_EQ(text.rfind("rotate(-0.000", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 6), "00005)");
    // Three numbers of 327 bytes make 981, so a text longer than 972 shows that none of them fell
    // back to a short exponent form.
    EXPECT_GT(text.size(), 3 * 324u);
}

}  // namespace


namespace {

// One line of the shared table (tests/data/rotations.tsv): the turn, the
// form's name, and the text it is written as.
struct TurnCase {
    std::string line;
    std::string want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TurnCase; a failing case is then shown by its table row.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.line; }

// The rows of the C++ writers' forms (the page forms are the browser's).
std::vector<TurnCase> turn_cases() {
    std::vector<TurnCase> cases;
    for (const auto& [line, text] : tarn::test::table_rows(TARN_ROTATIONS))
        if (line.find(" page") == std::string::npos) cases.push_back({line, text});
    return cases;
}

double turn_number(const std::string& text) {
    if (text == "-") return 0;
    return std::strtod(text.c_str(), nullptr);  // reads NaN and inf as the table writes them
}

class TurnTable : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTable, EachFormWritesTheTablesText) {
    // The numbers are read as words first, because extracting a double from a stream fails on the
    // lone dash that turn_number reads as 0.
    std::istringstream in(GetParam().line);
    std::string degrees, x, y, form;
    in >> degrees >> x >> y >> form;
    const double a = turn_number(degrees), px = turn_number(x), py = turn_number(y);
    const std::pair<std::string_view, tarn::common::TurnForm> forms[] = {
        {"f2", common::TURN_F2},
        {"int", common::TURN_INT},
        {"int-commas", common::TURN_INT_COMMAS},
        {"whole-angle", common::TURN_WHOLE_ANGLE},
        {"whole-angle-commas", common::TURN_WHOLE_ANGLE_COMMAS},
        {"shortest-commas", common::TURN_SHORTEST_COMMAS},
    };
    // A form name that matches nothing below leaves this empty, so an unknown name in the table
    // shows up as a mismatch with the row's text.
    std::string got;
    using common::TurnNumber;
    if (form == "origin-f2") common::put_rotate_about_origin(got, a, TurnNumber::F2);
    else if (form == "style-int") common::put_rotate_style(got, a, TurnNumber::Int);
    else if (form == "style-fixed4") common::put_rotate_style(got, a, TurnNumber::Fixed4);
    for (const auto& [name, turn] : forms)
        if (name == form) common::put_rotate(got, a, px, py, turn);
    EXPECT_EQ(got, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Table, TurnTable, ::testing::ValuesIn(turn_cases()));

// A table that yields few or no rows would leave the suite above with little to compare, so the
// number of rows is checked on its own.
TEST(TurnTable, TableIsRead) { EXPECT_GT(turn_cases().size(), 10u); }

}  // namespace
