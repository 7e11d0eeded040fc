// One correlogram cell: the correlation colour, the mark of every shape word
// and the value text, on worked examples.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "kit/numfmt.h"
#include "services/plot/statistical/correlogram/common.h"

namespace common = tarn::correlogram::common;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// Clamping by comparison does not catch this value, so it has rows of its own, where the cell must
// stay blank.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct ColorCase {
    double r;
    const char* hex;
};

class CorrelationColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(CorrelationColor, RedsUpBluesDown) {
    EXPECT_EQ(tarn::kit::hex_color(common::correlation_color(GetParam().r)), GetParam().hex) << GetParam().r;
}

// The leading channel is 255 times |r| with the fraction dropped: 0.5 gives 127.5, written 7f, and
// 0.998 gives 254.49, written fe. The other channels are not a plain scaling of the end colour: at
// -0.3 the green is 0x29, or 41, although 0.3 of 0x8c is 42. Changing the order of scaling and
// truncation can therefore break single rows while the ends at +-1 still pass.
INSTANTIATE_TEST_SUITE_P(Table, CorrelationColor,
                         ::testing::Values(ColorCase{0, "#000000"}, ColorCase{0.5, "#7f2c2c"}, ColorCase{1, "#ff5959"},
                                           ColorCase{0.998, "#fe5858"}, ColorCase{-0.5, "#2c457f"},
                                           ColorCase{-0.3, "#1a294c"}, ColorCase{-1, "#598cff"},
                                           // Beyond +-1: the colour of +-1.
                                           ColorCase{2, "#ff5959"}, ColorCase{-7, "#598cff"}, ColorCase{INF, "#ff5959"},
                                           ColorCase{-INF, "#598cff"}));

// The first four fields are the inputs and drawn is the exact markup the call must append. An
// empty drawn means that nothing at all may be written, not even the value text.
struct CellCase {
    const char* shape;
    double r;
    double size;
    bool show_values;
    std::string drawn;
};

class CorrelogramCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(CorrelogramCell, DrawsTheMarkOfItsShape) {
    const CellCase& c = GetParam();
    std::string page = "<g>";  // appends
    // The index 3 and the centre (80.5, 40.5) are fixed for the whole table, so every expected
    // string has to carry them.
    common::draw_cell(page, c.shape, 3, c.show_values, c.r, 80.5, 40.5, c.size);
    EXPECT_EQ(page, "<g>" + c.drawn) << c.shape << " " << c.r;
}

// The radius is 0.46 of the cell size times |r|: 57 * 0.46 * 0.5 = 13.11. With |r| held at 1, a
// cell of 10 gives the 4.60 seen in the table.
const std::string CIRCLE_HALF =
    R"(<circle cx="80.50" cy="40.50" r="13.11" fill="#7f2c2c" fill-opacity="0.80" data-idx="3"/>)";
const std::string VALUE_70 =
    R"(<text class="tw-val" x="80.50" y="44.50" text-anchor="middle" font-family="Arial,sans-serif" )"
    R"(font-size="11.00" fill="#1e293b">0.70</text>)";
// A value drawn as the cell itself stands on the page, in the furniture grey.
const std::string NUMBER_70 =
    R"(<text class="tw-val" x="80.50" y="44.50" text-anchor="middle" font-family="Arial,sans-serif" )"
    R"(font-size="11.00" fill="#1e293b">0.70</text>)";

// Ellipses have rx = 0.44 of the cell, and ry shrinks as |r| grows: for a cell of 10 it is 4.40 at
// 0, 3.32 at -0.3 and 0.79 at 1. They tilt by 45 degrees for a negative r and by -45 otherwise,
// zero included. A pie wedge starts at the top and runs clockwise: 0.5 ends at the bottom, and
// 0.998 needs the large-arc flag. From 0.999 the rows expect a plain circle, because an SVG arc
// that ends where it starts draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CorrelogramCell,
    ::testing::Values(
        CellCase{"circle", 0.5, 57, false, CIRCLE_HALF},
        // Any word outside the table draws the circle; case matters.
        CellCase{"Circle", 0.5, 57, false, CIRCLE_HALF}, CellCase{"SQUARE", 0.5, 57, false, CIRCLE_HALF},
        CellCase{"", 0.5, 57, false, CIRCLE_HALF}, CellCase{"mixed", 0.5, 57, false, CIRCLE_HALF},
        CellCase{"<b>", 0.5, 57, false, CIRCLE_HALF},
        // |r| above 1 (infinite too) fills the cell and no more; a negative
        // cell size gives no negative radius.
        CellCase{"circle", 2, 10, false,
                 R"(<circle cx="80.50" cy="40.50" r="4.60" fill="#ff5959" fill-opacity="0.80" data-idx="3"/>)"},
        CellCase{"circle", -0.5, -10, false,
                 R"(<circle cx="80.50" cy="40.50" r="0.00" fill="#2c457f" fill-opacity="0.80" data-idx="3"/>)"},
        CellCase{"circle", INF, 10, false,
                 R"(<circle cx="80.50" cy="40.50" r="4.60" fill="#ff5959" fill-opacity="0.80" data-idx="3"/>)"},
        CellCase{"square", 1, 10, false,
                 R"(<rect x="75.80" y="35.80" width="9.40" height="9.40" fill="#ff5959" fill-opacity="0.85" )"
                 R"(stroke="#fff" stroke-width="0.5" data-idx="3"/>)"},
        CellCase{"color", 1, -10, false,
                 R"(<rect x="85.20" y="45.20" width="-9.40" height="-9.40" fill="#ff5959" fill-opacity="0.85" )"
                 R"(stroke="#fff" stroke-width="0.5" data-idx="3"/>)"},
        CellCase{"ellipse", -0.3, 10, false,
                 R"svg(<ellipse cx="80.50" cy="40.50" rx="4.40" ry="3.32" transform="rotate(45.00 80.50 40.50)" )svg"
                 R"(fill="#1a294c" fill-opacity="0.85" stroke="#1e293b" stroke-width="0.5" data-idx="3"/>)"},
        CellCase{"ellipse", 0, 10, false,
                 R"svg(<ellipse cx="80.50" cy="40.50" rx="4.40" ry="4.40" transform="rotate(-45.00 80.50 40.50)" )svg"
                 R"(fill="#000000" fill-opacity="0.85" stroke="#1e293b" stroke-width="0.5" data-idx="3"/>)"},
        CellCase{"ellipse", 1, 10, false,
                 R"svg(<ellipse cx="80.50" cy="40.50" rx="4.40" ry="0.79" transform="rotate(-45.00 80.50 40.50)" )svg"
                 R"(fill="#ff5959" fill-opacity="0.85" stroke="#1e293b" stroke-width="0.5" data-idx="3"/>)"},
        CellCase{"ellipse", 2, 10, false,  // the floor of 0.05 of the cell
                 R"svg(<ellipse cx="80.50" cy="40.50" rx="4.40" ry="0.50" transform="rotate(-45.00 80.50 40.50)" )svg"
                 R"(fill="#ff5959" fill-opacity="0.85" stroke="#1e293b" stroke-width="0.5" data-idx="3"/>)"},
        CellCase{"pie", 0.5, 10, false,
                 R"(<circle cx="80.50" cy="40.50" r="4.20" fill="none" stroke="#cbd5e1" stroke-width="1"/>)"
                 R"(<path data-idx="3" d="M80.50,40.50 L80.50,36.30 A4.20,4.20 0 0,1 80.50,44.70 Z" fill="#7f2c2c" )"
                 R"(fill-opacity="0.85"/>)"},
        CellCase{"pie", 0.998, 10, false,
                 R"(<circle cx="80.50" cy="40.50" r="4.20" fill="none" stroke="#cbd5e1" stroke-width="1"/>)"
                 R"(<path data-idx="3" d="M80.50,40.50 L80.50,36.30 A4.20,4.20 0 1,1 80.45,36.30 Z" fill="#fe5858" )"
                 R"(fill-opacity="0.85"/>)"},
        CellCase{"pie", 0, 10, false,
                 R"(<circle cx="80.50" cy="40.50" r="4.20" fill="none" stroke="#cbd5e1" stroke-width="1"/>)"
                 R"(<path data-idx="3" d="M80.50,40.50 L80.50,36.30 A4.20,4.20 0 0,1 80.50,36.30 Z" fill="#000000" )"
                 R"(fill-opacity="0.85"/>)"},
        CellCase{"pie", -0.999, 10, false,
                 R"(<circle cx="80.50" cy="40.50" r="4.20" fill="#588bfe" fill-opacity="0.85" data-idx="3"/>)"},
        CellCase{"pie", 2, 10, false,
                 R"(<circle cx="80.50" cy="40.50" r="4.20" fill="#ff5959" fill-opacity="0.85" data-idx="3"/>)"},
        // The value text follows the mark; a "number" cell shows it once, switch or not.
        CellCase{"circle", 0.5, 57, true,
                 CIRCLE_HALF +
                     R"(<text class="tw-val" x="80.50" y="44.50" text-anchor="middle" font-family="Arial,sans-serif" )"
                     R"(font-size="11.00" fill="#1e293b">0.50</text>)"},
        CellCase{"number", 0.7, 57, false, NUMBER_70}, CellCase{"number", 0.7, 57, true, NUMBER_70},
        // A correlation that is not a number leaves its cell blank in every shape.
        CellCase{"circle", NOT_A_NUMBER, 57, true, ""}, CellCase{"number", NOT_A_NUMBER, 57, false, ""},
        CellCase{"pie", NOT_A_NUMBER, 57, false, ""}));

// The font is 0.28 of the cell size, held between 7 and 11: a cell of 30 gives 8.40, while 57
// would give 15.96 and stops at 11.00, and 10 would give 2.80 and is raised to 7.00.
struct ValueTextCase {
    double value;
    double size;
    const char* text;
    const char* font;
};

class CorrelogramValueText : public ::testing::TestWithParam<ValueTextCase> {};

TEST_P(CorrelogramValueText, TwoDecimalsTiesToEven) {
    const ValueTextCase& c = GetParam();
    std::string page;
    // The centre is (10, 20). The text is anchored in the middle, so x stays 10.00, while the
    // baseline goes 4 lower, to 24.00, whatever the font size.
    common::draw_value_text(page, 10, 20, c.size, c.value);
    // The first piece is made a std::string because the later ones are plain character pointers,
    // which cannot be joined with + on their own.
    EXPECT_EQ(page, std::string(R"(<text class="tw-val" x="10.00" y="24.00" text-anchor="middle" )") +
                        R"(font-family="Arial,sans-serif" font-size=")" + c.font + R"(" fill="#1e293b">)" + c.text +
                        "</text>");
}

// 0.125 is exact in binary, so it is a true tie and goes to the even digit, 0.12, while -0.126 is
// past the tie and gives -0.13. A small negative keeps its sign as -0.00. The last two rows
// bracket the short form: 999999.99 is still written out in full, and -8.7e11 becomes -870.00B.
INSTANTIATE_TEST_SUITE_P(
    Table, CorrelogramValueText,
    ::testing::Values(ValueTextCase{0.7, 57, "0.70", "11.00"}, ValueTextCase{0.7, 10, "0.70", "7.00"},
                      ValueTextCase{0.5, 30, "0.50", "8.40"}, ValueTextCase{0.125, 30, "0.12", "8.40"},
                      ValueTextCase{-0.126, 30, "-0.13", "8.40"}, ValueTextCase{-0.001, 30, "-0.00", "8.40"},
                      ValueTextCase{-INF, 30, "-inf", "8.40"},
                      // Not a correlation: a dozen digits written short.
                      ValueTextCase{-8.7e11, 30, "-870.00B", "8.40"}, ValueTextCase{999999.99, 30, "999999.99", "8.40"}));

}  // namespace
