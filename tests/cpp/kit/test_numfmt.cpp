/*
 * Pins the exact text of the kit's number writers, and the results of the casts and sums that go
 * with them. Most checks are tables: a row holds an input and its expected result, and one TEST_P
 * body runs the rows of its fixture. The writers come in families that must agree: put_ functions
 * append to a string, fmt_ functions return one, and write_ functions fill a caller's buffer and
 * return the position after the last character. The list and row writers are compared with a plain
 * loop over the matching put_ function. The axis tests first choose one form for an axis and then
 * write its ticks in that form.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kit/int_text.h"
#include "kit/number_runs.h"
#include "kit/numfmt.h"

namespace kit = tarn::kit;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

using Put = void (*)(std::string&, double);

// One row of a writer's table. The writer is held as a plain function pointer, so writers of this
// one signature share a single test body; `form` serves only the failure message, and `text` is
// the expected output without the bar the test puts in front.
struct FormCase {
    const char* form;
    Put put;
    double value;
    std::string text;
};

// Table rows run under prefixed suite names such as TwoDecimal/NumberForm, so the plain
// TEST(NumberForm, ...) cases further down form a suite of their own and take no parameter.
class NumberForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(NumberForm, Writes) {
    const FormCase& c = GetParam();
    std::string out = "|";  // forms append to what the caller holds
    c.put(out, c.value);
    EXPECT_EQ(out, "|" + c.text) << c.form << " of " << c.value;
}

// 22 digits, more than a 64-bit integer holds, so a writer cannot reach this text by way of one.
const std::string k1e21 = "1" + std::string(21, '0');
// 17 digits and 292 zeros make the 309 digits of the largest double in plain notation.
const std::string MAX_DOUBLE = "17976931348623157" + std::string(292, '0');
// The smallest double above zero, 5e-324: its one digit stands in the 324th decimal place, which
// makes the text 326 characters long.
const std::string MIN_DOUBLE = "0." + std::string(323, '0') + "5";

// put_f2 rounds the value times 100, not the exact value: 2.675 * 100 comes out as 267.5 and gives
// 2.68, while 1.005 * 100 comes out just below 100.5 and gives 1.00. A negative value keeps its
// sign even when its digits are zero (-0.004 is -0.00), but negative zero has none. The count of
// hundredths stops at 2^64 - 1, so 2e17, which would need 2e19 hundredths, reads the same as
// infinity. NaN is written as zero.
INSTANTIATE_TEST_SUITE_P(
    TwoDecimal, NumberForm,
    ::testing::Values(FormCase{"f2", kit::put_f2, 3, "3.00"}, FormCase{"f2", kit::put_f2, 12.345, "12.35"},
                      FormCase{"f2", kit::put_f2, 0.125, "0.13"}, FormCase{"f2", kit::put_f2, 0.5, "0.50"},
                      FormCase{"f2", kit::put_f2, 63.04, "63.04"}, FormCase{"f2", kit::put_f2, 2.675, "2.68"},
                      FormCase{"f2", kit::put_f2, 1.005, "1.00"}, FormCase{"f2", kit::put_f2, 0.004, "0.00"},
                      FormCase{"f2", kit::put_f2, -0.004, "-0.00"}, FormCase{"f2", kit::put_f2, -0.5, "-0.50"},
                      FormCase{"f2", kit::put_f2, -1500, "-1500.00"}, FormCase{"f2", kit::put_f2, -0.0, "0.00"},
                      FormCase{"f2", kit::put_f2, NOT_A_NUMBER, "0.00"},
                      FormCase{"f2", kit::put_f2, INFINITE, "184467440737095516.15"},
                      FormCase{"f2", kit::put_f2, -1e300, "-184467440737095516.15"},
                      // Each length of the whole part, and both sides of 2^32 hundredths.
                      FormCase{"f2", kit::put_f2, 9.999, "10.00"}, FormCase{"f2", kit::put_f2, 999.99, "999.99"},
                      FormCase{"f2", kit::put_f2, 1000, "1000.00"}, FormCase{"f2", kit::put_f2, 9999.99, "9999.99"},
                      FormCase{"f2", kit::put_f2, 10000.5, "10000.50"},
                      FormCase{"f2", kit::put_f2, -123.455, "-123.46"},
                      FormCase{"f2", kit::put_f2, 42949672.95, "42949672.95"},
                      FormCase{"f2", kit::put_f2, 42949672.96, "42949672.96"},
                      // Halves go away from zero only as far as the scaled double shows them.
                      FormCase{"f2", kit::put_f2, 56, "56.00"}, FormCase{"f2", kit::put_f2, 0.35, "0.35"},
                      FormCase{"f2", kit::put_f2, -0.125, "-0.13"}, FormCase{"f2", kit::put_f2, -3.254, "-3.25"},
                      FormCase{"f2", kit::put_f2, 0.001, "0.00"}, FormCase{"f2", kit::put_f2, -0.001, "-0.00"},
                      FormCase{"f2", kit::put_f2, 1e15, "1000000000000000.00"},
                      FormCase{"f2", kit::put_f2, 2e17, "184467440737095516.15"}));

// The f2c and f1c forms stay plain below a million and shorten from there: 999999.99 is written in
// full, 1e6 is 1.00M, and past the trillions a power of ten takes over, as in 4.69e154. The
// shortened part has two decimals in either form, also where f1c writes just one for plain values.
INSTANTIATE_TEST_SUITE_P(
    TwoDecimalOrShort, NumberForm,
    ::testing::Values(FormCase{"f2c", kit::put_f2_or_compact, 3, "3.00"},
                      FormCase{"f2c", kit::put_f2_or_compact, -1500, "-1500.00"},
                      FormCase{"f2c", kit::put_f2_or_compact, 999999.99, "999999.99"},
                      FormCase{"f2c", kit::put_f2_or_compact, 1e6, "1.00M"},
                      FormCase{"f2c", kit::put_f2_or_compact, -36.5e12, "-36.50T"},
                      FormCase{"f2c", kit::put_f2_or_compact, 4.5e9, "4.50B"},
                      FormCase{"f2c", kit::put_f2_or_compact, NOT_A_NUMBER, "0.00"},
                      FormCase{"f1c", kit::put_f1_or_compact, 3.5, "3.5"},
                      FormCase{"f1c", kit::put_f1_or_compact, 999999.94, "999999.9"},
                      FormCase{"f1c", kit::put_f1_or_compact, 4.6927327754799084e154, "4.69e154"},
                      // Two decimals wherever they keep the value; below 0.005 short of
                      // its own power of ten, where they wrote "0.00".
                      FormCase{"f2small", kit::put_f2_keeping_small, 0.005, "0.01"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 0, "0.00"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 1234.5, "1234.50"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 3e-9, "3.00e-9"},
                      FormCase{"f2small", kit::put_f2_keeping_small, -4.5e-3, "-4.50e-3"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 1.256e-12, "1.26e-12"},
                      FormCase{"f2small", kit::put_f2_keeping_small, NOT_A_NUMBER, "0.00"},
                      // Two decimals up to where they saturate at 2^64 hundredths,
                      // then the value's own power of ten, where two decimals
                      // wrote "184467440737095516.15" for every one.
                      FormCase{"f2small", kit::put_f2_keeping_small, 1.5e17, "150000000000000000.00"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 2e17, "2.00e17"},
                      FormCase{"f2small", kit::put_f2_keeping_small, -3.25e18, "-3.25e18"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 1e300, "1.00e300"},
                      FormCase{"f2small", kit::put_f2_keeping_small, INFINITE, "inf"},
                      FormCase{"f2small", kit::put_f2_keeping_small, -INFINITE, "-inf"}));

// A value alone in short: thousands and millions in their forms, and a value
// two decimals would write as 0.00 though it is not zero in the form of its
// own power of ten (zero and NaN stay "0.00").
INSTANTIATE_TEST_SUITE_P(
    Short, NumberForm,
    ::testing::Values(FormCase{"compact", kit::put_compact, 42.5, "42.50"},
                      FormCase{"compact", kit::put_compact, -2500, "-2.50k"},
                      FormCase{"compact", kit::put_compact, 3.2e9, "3.20B"},
                      FormCase{"compact", kit::put_compact, 0.005, "0.01"},
                      FormCase{"compact", kit::put_compact, 0.0049, "4.90e-3"},
                      FormCase{"compact", kit::put_compact, -3.1e-7, "-3.10e-7"},
                      FormCase{"compact", kit::put_compact, 2.55e-8, "2.55e-8"},
                      FormCase{"compact", kit::put_compact, 1e-300, "1.00e-300"},
                      FormCase{"compact", kit::put_compact, 0.0, "0.00"},
                      FormCase{"compact", kit::put_compact, NOT_A_NUMBER, "0.00"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 1234.567, "1234.57"},
                      FormCase{"f2small", kit::put_f2_keeping_small, -0.004, "-4.00e-3"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 0.005, "0.01"},
                      FormCase{"f2small", kit::put_f2_keeping_small, 0.0, "0.00"}));

// Whole values lose their decimals, but the tolerance works on one side only: 3.0000000001 is "3",
// while 2.9999999999, just as close, is "3.00". Whole output ends below 1e15, where the
// two-decimal form takes over again. Exact halves go to the even digit here, so 0.125 is 0.12 and
// 0.375 is 0.38, unlike put_f2, which writes 0.13 for the first. A value within the tolerance of
// zero drops its sign (-1e-10 is "0"); -0.001 lies outside it and keeps the sign.
INSTANTIATE_TEST_SUITE_P(WholeOrTwoDecimal, NumberForm,
                         ::testing::Values(FormCase{"wf2", kit::put_whole_or_fixed2, 1.0, "1"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, -2.0, "-2"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, 3.0000000001, "3"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, -0.0, "0"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, -1e-10, "0"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, 2.5, "2.50"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, 0.125, "0.12"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, 0.375, "0.38"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, 2.9999999999, "3.00"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, -0.001, "-0.00"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, 999999999999999.0,
                                                    "999999999999999"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, 1e15, "1000000000000000.00"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, NOT_A_NUMBER, "NaN"},
                                           FormCase{"wf2", kit::put_whole_or_fixed2, -INFINITE, "-inf"}));

// put_i and put_k cut toward zero instead of rounding: 2500.7 is 2500, -0.9 is "0" without a sign,
// and -2999 is -2k, not -3k. put_i stops at the ends of the 32-bit range, so 1e10 reads
// 2147483647. put_whole_or_compact judges the range after the cut, so 2147483647.5 is still
// written whole and 2147483648 is the first to become 2.15B. It names infinity, where put_i gives
// the end of the range.
INSTANTIATE_TEST_SUITE_P(
    WholeAndThousands, NumberForm,
    ::testing::Values(FormCase{"i", kit::put_i, 2500.7, "2500"}, FormCase{"i", kit::put_i, -2500.5, "-2500"},
                      FormCase{"i", kit::put_i, -0.9, "0"}, FormCase{"i", kit::put_i, 1e10, "2147483647"},
                      FormCase{"i", kit::put_i, -INFINITE, "-2147483648"}, FormCase{"i", kit::put_i, NOT_A_NUMBER, "0"},
                      FormCase{"k", kit::put_k, 15500, "15k"}, FormCase{"k", kit::put_k, -2999, "-2k"},
                      FormCase{"k", kit::put_k, NOT_A_NUMBER, "0k"},
                      // Whole within the 32-bit range, the short form past its ends.
                      FormCase{"wc", kit::put_whole_or_compact, 12.9, "12"},
                      FormCase{"wc", kit::put_whole_or_compact, 2147483647.5, "2147483647"},
                      FormCase{"wc", kit::put_whole_or_compact, -2147483648.5, "-2147483648"},
                      FormCase{"wc", kit::put_whole_or_compact, 2147483648.0, "2.15B"},
                      FormCase{"wc", kit::put_whole_or_compact, -4.25e13, "-42.50T"},
                      FormCase{"wc", kit::put_whole_or_compact, NOT_A_NUMBER, "0"},
                      FormCase{"wc", kit::put_whole_or_compact, INFINITE, "inf"}));

INSTANTIATE_TEST_SUITE_P(Shortest, NumberForm,
                         ::testing::Values(FormCase{"shortest", kit::put_shortest, 0.5, "0.5"},
                                           FormCase{"shortest", kit::put_shortest, 1, "1"},
                                           FormCase{"shortest", kit::put_shortest, 120, "120"},
                                           FormCase{"shortest", kit::put_shortest, 0.125, "0.125"},
                                           FormCase{"shortest", kit::put_shortest, -3, "-3"},
                                           FormCase{"shortest", kit::put_shortest, -3.5, "-3.5"},
                                           FormCase{"shortest", kit::put_shortest, 0.1 + 0.2, "0.30000000000000004"},
                                           FormCase{"shortest", kit::put_shortest, 1e21, k1e21},
                                           FormCase{"shortest", kit::put_shortest, 1e-7, "0.0000001"},
                                           FormCase{"shortest", kit::put_shortest, 1.5e-7, "0.00000015"},
                                           FormCase{"shortest", kit::put_shortest, 1.7976931348623157e308, MAX_DOUBLE},
                                           FormCase{"shortest", kit::put_shortest, 5e-324, MIN_DOUBLE},
                                           FormCase{"shortest", kit::put_shortest, 0, "0"},
                                           FormCase{"shortest", kit::put_shortest, -0.0, "-0"},
                                           FormCase{"shortest", kit::put_shortest, NOT_A_NUMBER, "0"},
                                           FormCase{"shortest", kit::put_shortest, -INFINITE, "0"}));

// Whole values get ".0", so that they read back as floating point. Plain notation runs from 1e-5
// up to, but not including, 1e16: 0.00001 is plain and -1.5e-6 is not, 1e15 is plain and 1e16 is
// not. JSON has no token for NaN or infinity, so both become null. The signed variant differs only
// by a plus before a positive exponent, 1e+16 against 1e16; 1.5e-7 is the same in both.
// 18446744073709551616 is 2^64, one past the largest unsigned 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    JsonFloat, NumberForm,
    ::testing::Values(
        FormCase{"json", kit::put_json_float, 1, "1.0"}, FormCase{"json", kit::put_json_float, 0.5, "0.5"},
        FormCase{"json", kit::put_json_float, 0, "0.0"}, FormCase{"json", kit::put_json_float, -0.0, "-0.0"},
        FormCase{"json", kit::put_json_float, 100, "100.0"},
        FormCase{"json", kit::put_json_float, 1e15, "1000000000000000.0"},
        FormCase{"json", kit::put_json_float, 1e16, "1e16"}, FormCase{"json", kit::put_json_float, -2.5e20, "-2.5e20"},
        FormCase{"json", kit::put_json_float, 18446744073709551616.0, "1.8446744073709552e19"},
        FormCase{"json", kit::put_json_float, 0.00001, "0.00001"},
        FormCase{"json", kit::put_json_float, 0.000015, "0.000015"},
        FormCase{"json", kit::put_json_float, 1e-7, "1e-7"}, FormCase{"json", kit::put_json_float, -1.5e-6, "-1.5e-6"},
        FormCase{"json", kit::put_json_float, 5e-324, "5e-324"},
        FormCase{"json", kit::put_json_float, NOT_A_NUMBER, "null"},
        FormCase{"json", kit::put_json_float, INFINITE, "null"},
        FormCase{"json+", kit::put_json_float_signed_exp, 1e16, "1e+16"},
        FormCase{"json+", kit::put_json_float_signed_exp, 1.5e-7, "1.5e-7"},
        FormCase{"json+", kit::put_json_float_signed_exp, 2.5e20, "2.5e+20"},
        FormCase{"json+", kit::put_json_float_signed_exp, 18446744073709551616.0, "1.8446744073709552e+19"},
        FormCase{"json+", kit::put_json_float_signed_exp, 1e15, "1000000000000000.0"},
        FormCase{"json+", kit::put_json_float_signed_exp, -0.0, "-0.0"}));

// Labels drop the sign of zero, which put_shortest keeps, and name NaN and infinity, which
// put_shortest turns into "0". 1e21 is there because it is whole but too large for a 64-bit
// integer, and must still come out in full.
INSTANTIATE_TEST_SUITE_P(Label, NumberForm,
                         ::testing::Values(FormCase{"label", kit::put_num_label, 2.0, "2"},
                                           FormCase{"label", kit::put_num_label, 2.5, "2.5"},
                                           FormCase{"label", kit::put_num_label, -12, "-12"},
                                           FormCase{"label", kit::put_num_label, -0.0, "0"},
                                           FormCase{"label", kit::put_num_label, 1e15, "1000000000000000"},
                                           FormCase{"label", kit::put_num_label, 1e21, k1e21},
                                           FormCase{"label", kit::put_num_label, NOT_A_NUMBER, "NaN"},
                                           FormCase{"label", kit::put_num_label, INFINITE, "inf"},
                                           FormCase{"label", kit::put_num_label, -INFINITE, "-inf"}));

// put_fixed2 and put_fixed0 round the exact stored value, halves to even: 300.125 is a true half
// and goes to 300.12, while 2.675 is stored slightly below its half and goes to 2.67, where put_f2
// writes 2.68. They keep a minus before zero digits, so -0.4 is "-0" with no decimals. The script
// form differs from the named one in its word for infinity: "Infinity", as JavaScript spells it,
// in place of "inf".
INSTANTIATE_TEST_SUITE_P(
    FixedAndNamed, NumberForm,
    ::testing::Values(
        FormCase{"fixed2", kit::put_fixed2, 300.125, "300.12"}, FormCase{"fixed2", kit::put_fixed2, 0.125, "0.12"},
        FormCase{"fixed2", kit::put_fixed2, 2.675, "2.67"}, FormCase{"fixed2", kit::put_fixed2, 69.14, "69.14"},
        FormCase{"fixed2", kit::put_fixed2, -0.0, "-0.00"}, FormCase{"fixed2", kit::put_fixed2, -0.004, "-0.00"},
        FormCase{"fixed2", kit::put_fixed2, 1e21, k1e21 + ".00"},
        FormCase{"fixed2", kit::put_fixed2, NOT_A_NUMBER, "NaN"}, FormCase{"fixed2", kit::put_fixed2, INFINITE, "inf"},
        FormCase{"fixed2", kit::put_fixed2, -INFINITE, "-inf"}, FormCase{"fixed0", kit::put_fixed0, 0.5, "0"},
        FormCase{"fixed0", kit::put_fixed0, 1.5, "2"}, FormCase{"fixed0", kit::put_fixed0, 2.5, "2"},
        FormCase{"fixed0", kit::put_fixed0, 137.5, "138"}, FormCase{"fixed0", kit::put_fixed0, -0.4, "-0"},
        FormCase{"fixed0", kit::put_fixed0, NOT_A_NUMBER, "NaN"},
        FormCase{"fixed0", kit::put_fixed0, -INFINITE, "-inf"},
        FormCase{"named", kit::put_shortest_named, 92.5, "92.5"}, FormCase{"named", kit::put_shortest_named, 90, "90"},
        FormCase{"named", kit::put_shortest_named, -0.0, "-0"}, FormCase{"named", kit::put_shortest_named, 1e21, k1e21},
        FormCase{"named", kit::put_shortest_named, NOT_A_NUMBER, "NaN"},
        FormCase{"named", kit::put_shortest_named, INFINITE, "inf"},
        FormCase{"named", kit::put_shortest_named, -INFINITE, "-inf"},
        FormCase{"script", kit::put_script_number, 0.00123, "0.00123"},
        FormCase{"script", kit::put_script_number, -0.0, "-0"},
        FormCase{"script", kit::put_script_number, NOT_A_NUMBER, "NaN"},
        FormCase{"script", kit::put_script_number, INFINITE, "Infinity"},
        FormCase{"script", kit::put_script_number, -INFINITE, "-Infinity"}));

// Reading the text back must give the very same double, so the comparison has no tolerance. The
// literal 9007199254740993 is 2^53 + 1, which no double holds; v is already its neighbour
// 9007199254740992, and that is the value the text has to return.
TEST(NumberForm, ShortestReadsBack) {
    for (double v : {0.1, 1.0 / 3, 2.0 / 3 * 1e-5, 123456.789, 9007199254740993.0, 4.35, 1e-300, 6.02214076e23}) {
        std::string s = kit::fmt_shortest(v);
        EXPECT_EQ(std::stod(s), v) << s;
        // An exponent would still read back correctly, so plain notation needs this check of its
        // own.
        EXPECT_EQ(s.find_first_of("eE"), std::string::npos) << s;
    }
}

// Lists written in runs: the same text as the numbers appended one by one,
// across run boundaries and with numbers the in-place writer leaves over.
TEST(NumberForm, RunsOfNumbers) {
    // Mixes ordinary values with ones that have rules of their own: a signed zero, a large whole
    // number, NaN and a value that one of the three forms writes with an exponent.
    const std::vector<double> small = {0.5, -0.0, 1e15, 3, NOT_A_NUMBER, 2.5e-7, 7};
    std::vector<double> long_list(600);
    // Index 0 and every 97th after it hold a value near 1e300, which takes close to 300 digits in
    // plain notation. Ordinary numbers surround them, so the text must go on correctly after such
    // a long one.
    for (std::size_t i = 0; i < long_list.size(); ++i) long_list[i] = i % 97 == 0 ? 1e300 / (i + 1) : i * 0.37;
    const std::vector<double>* lists[] = {&small, &long_list};
    for (const std::vector<double>* values : lists) {
        // Each pair joins an in-place writer with the appending writer of the same form.
        // put_number_runs is handed both, so a mismatched pair could change form in the middle of
        // a list. The braced list also needs the pairs to have one common type, which holds as
        // long as the signatures match.
        for (const auto& [write, put] : {std::pair{&kit::write_shortest, &kit::put_shortest},
                                         std::pair{&kit::write_json_float_signed_exp, &kit::put_json_float_signed_exp},
                                         std::pair{&kit::write_num_label, &kit::put_num_label}}) {
            std::string one_by_one = "[";
            for (std::size_t i = 0; i < values->size(); ++i) {
                if (i > 0) one_by_one += ',';
                put(one_by_one, (*values)[i]);
            }
            // put_number_runs adds numbers and the commas between them, but no brackets; the
            // opening one is the caller's text, and neither side closes it.
            std::string runs = "[";
            kit::put_number_runs(runs, *values, kit::JSON_FLOAT_ROOM, write, put);
            EXPECT_EQ(runs, one_by_one);
        }
    }
}

// Rows of numbers: the same text as each row's list appended one by one, for
// rows of one number, rows that cross the buffer's end, a single row longer
// than the buffer, and numbers the in-place writer leaves over.
TEST(NumberForm, RowsOfNumbers) {
    // Negative this time, so most numbers carry a sign that takes up room as well. Index 0 and
    // every 97th after it are the long ones.
    std::vector<double> values(3000);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = i % 97 == 0 ? 1e300 / (i + 1) : i * -0.37;
    for (const std::size_t cols : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{3000}}) {
        // With comma_first a comma goes before the first row too, as needed when the rows continue
        // a list that already has entries.
        for (const bool comma_first : {false, true}) {
            for (const auto& [write, put] : {std::pair{&kit::write_shortest, &kit::put_shortest},
                                             std::pair{&kit::write_json_float_signed_exp, &kit::put_json_float_signed_exp}}) {
                // Cuts the list to a whole number of rows: with 7 columns 3000 / 7 is 428 rows, so
                // 2996 values are used and the last four are left out. The expected text below is
                // built from the same span.
                const std::span<const double> whole(values.data(), values.size() / cols * cols);
                std::string one_by_one = "head";
                for (std::size_t r = 0; r < whole.size() / cols; ++r) {
                    if (r > 0 || comma_first) one_by_one += ',';
                    one_by_one += '[';
                    for (std::size_t c = 0; c < cols; ++c) {
                        if (c > 0) one_by_one += ',';
                        put(one_by_one, whole[r * cols + c]);
                    }
                    one_by_one += ']';
                }
                std::string rows = "head";
                kit::put_number_rows(rows, whole, cols, comma_first, kit::JSON_FLOAT_ROOM, write, put);
                // Compared with == inside EXPECT_TRUE, so a failure reports the column count and
                // the flag; EXPECT_EQ would print both texts, which hold thousands of numbers.
                EXPECT_TRUE(rows == one_by_one) << cols << " " << comma_first;
            }
        }
    }
}

// The returning forms follow the rules of their appending partners: 12.345 rounds up by its scaled
// value, and -7.9 is cut toward zero.
TEST(NumberForm, StringReturningForms) {
    EXPECT_EQ(kit::fmt_f2(12.345), "12.35");
    EXPECT_EQ(kit::fmt_i(-7.9), "-7");
    EXPECT_EQ(kit::fmt_shortest(0.25), "0.25");
}

TEST(NumberForm, Integers) {
    std::string out;
    // The smallest 64-bit integer has no positive counterpart in its own type, so a writer that
    // simply negated it before taking digits would overflow.
    kit::put_int(out, std::numeric_limits<std::int64_t>::min());
    out += ' ';
    kit::put_uint(out, std::numeric_limits<std::uint64_t>::max());
    out += ' ';
    kit::put_int(out, 0);
    EXPECT_EQ(out, "-9223372036854775808 18446744073709551615 0");
    // Written in place: the same digits, and the position after them.
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-7}, std::int64_t{0},
                           std::int64_t{2147483647}, std::numeric_limits<std::int64_t>::max()}) {
        // Must hold the longest text, the 20 characters of -9223372036854775808. No terminator is
        // relied on: the string is built from the start of the buffer up to the returned position.
        char buf[kit::INT_BYTES];
        std::string text;
        kit::put_int(text, v);
        EXPECT_EQ(std::string(buf, kit::write_int(buf, v)), text);
    }
}

// Every count of hundredths with a whole part of one to five digits, of
// either sign, written in place as its hundredths: each length of the whole
// part and every digit in each place.
TEST(NumberForm, TwoDecimalsInPlace) {
    for (std::uint64_t k = 0; k < 1'000'100; ++k) {
        // The quarter keeps the value well away from a rounding half, so inexact division cannot
        // move it to a neighbouring count: k = 7 gives 0.0725, which is 0.07. It also keeps k = 0
        // from being zero; -0.0025 must read "-0.00", whereas a negative zero would read "0.00"
        // and fail the check of the negated value.
        const double v = (static_cast<double>(k) + 0.25) / 100;
        std::string text;
        kit::put_hundredths(text, k);
        char buf[kit::F2_BYTES];
        // Stops at the first mismatch, since one wrong digit rule could otherwise report many
        // thousands of failures.
        ASSERT_EQ(std::string(buf, kit::write_f2(buf, v)), text) << k;
        ASSERT_EQ(std::string(buf, kit::write_f2(buf, -v)), "-" + text) << k;
    }
}

// Integers written in place beside the standard library's digits: each
// length of either sign, both sides of every power of ten, the range ends.
TEST(NumberForm, IntegersInPlace) {
    std::vector<std::int64_t> values = {0, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max()};
    std::int64_t p = 1;
    // The step multiplies p by ten only while k is still in range. After the round with k = 18, p
    // is 10^18, and one more multiplication would give 10^19, which overflows the signed type. The
    // fourth value puts other digits into the same length: p = 100 gives 370. The largest, 3.7 *
    // 10^18, still fits.
    for (int k = 0; k <= 18; ++k, p = k <= 18 ? p * 10 : p)
        for (std::int64_t v : {p - 1, p, p + 1, 3 * p + 7 * (p / 10)}) values.insert(values.end(), {v, -v});
    // Steps of 7 bring up every last digit in turn without visiting each number.
    for (std::int64_t v = 0; v < 200'000; v += 7) values.insert(values.end(), {v, -v});
    for (std::int64_t v : values) {
        char expected[kit::INT_BYTES];
        // to_chars fills the buffer while the constructor's arguments are being evaluated, so the
        // digits are in place before the string copies them.
        const std::string text(expected, std::to_chars(expected, expected + sizeof expected, v).ptr);
        char buf[kit::INT_BYTES];
        ASSERT_EQ(std::string(buf, kit::write_int(buf, v)), text);
        // Negative values are left out because the cast would turn them into large positive ones
        // with other digits.
        if (v >= 0) {
            ASSERT_EQ(std::string(buf, kit::write_uint(buf, static_cast<std::uint64_t>(v))), text);
        }
    }
    char buf[kit::INT_BYTES];
    // Twenty digits and beyond the signed range, so the loop over signed values cannot reach it.
    EXPECT_EQ(std::string(buf, kit::write_uint(buf, std::numeric_limits<std::uint64_t>::max())),
              "18446744073709551615");
}

// The argument is a count of hundredths, not a value: 30 is 0.30, and 5 needs a filled zero to
// become 0.05. The largest count gives the text at which put_f2 saturates.
TEST(NumberForm, Hundredths) {
    std::string out;
    for (std::uint64_t q : {std::uint64_t{30}, std::uint64_t{5}, std::uint64_t{100}, std::uint64_t{0},
                            std::numeric_limits<std::uint64_t>::max()}) {
        kit::put_hundredths(out, q);
        out += ' ';
    }
    EXPECT_EQ(out, "0.30 0.05 1.00 0.00 184467440737095516.15 ");
}

// The three writers treat bits above the 24 colour bits differently. hex_color and
// put_hex_upper_rgba drop them, so 0x1ABCDEF becomes abcdef or ABCDEF, but put_hex_upper keeps
// them and writes seven digits. Short values are filled with zeros to six digits, and the last
// form adds two more for alpha.
TEST(NumberForm, Colours) {
    EXPECT_EQ(kit::hex_color(0x636efa), "#636efa");
    EXPECT_EQ(kit::hex_color(0), "#000000");
    EXPECT_EQ(kit::hex_color(0x1ABCDEF), "#abcdef");
    std::string out;
    kit::put_hex_upper(out, 0x00FF00);
    out += ',';
    kit::put_hex_upper(out, 0x1ABCDEF);
    EXPECT_EQ(out, "00FF00,1ABCDEF");
    out.clear();
    for (const auto& [rgb, alpha] : {std::pair<std::uint32_t, std::uint8_t>{0x00FF00, 0x80}, {0, 0}, {0x1ABCDEF, 0xFF}}) {
        kit::put_hex_upper_rgba(out, rgb, alpha);
        out += ',';
    }
    EXPECT_EQ(out, "00FF0080,00000000,ABCDEFFF,");
}

struct ApartCase {
    double step;
    int decimals;
};

class DecimalsApart : public ::testing::TestWithParam<ApartCase> {};

// Checks the chosen number of decimals against the table, then checks that it does its job, by
// writing two values one step apart.
TEST_P(DecimalsApart, WritesNeighboursApart) {
    const ApartCase c = GetParam();
    EXPECT_EQ(kit::decimals_apart(c.step), c.decimals) << c.step;
    // Labels one step apart from a value near 1e-3 read apart in that form.
    if (c.step > 1e-17 && c.step < 1.0) {
        // A third of a step moves the first value off round numbers. For a step of 0.01 it is
        // about 0.0043 and its neighbour 0.0143, which read 0.00 and 0.01. The condition above
        // leaves out 1e-30, which vanishes when added to 0.001, and the steps that are zero,
        // negative, NaN or infinite.
        const double lo = 0.001 + c.step / 3;
        EXPECT_NE(kit::fmt_fixed(lo, c.decimals), kit::fmt_fixed(lo + c.step, c.decimals)) << c.step;
    }
}

// The count reaches the first significant digit of the step, but is at least 2 and at most 17. A
// step of 0.0099 needs 3, because with two decimals 0.01501 and 0.02491 would both read 0.02.
// 1e-30 is held to 17, and a step that is not a positive finite number gives 2.
INSTANTIATE_TEST_SUITE_P(Table, DecimalsApart,
                         ::testing::Values(ApartCase{1.0, 2}, ApartCase{0.01, 2}, ApartCase{0.2, 2},
                                           ApartCase{0.0099, 3}, ApartCase{0.001, 3}, ApartCase{0.0008, 4},
                                           ApartCase{2e-7, 7}, ApartCase{1e-30, 17}, ApartCase{0.0, 2},
                                           ApartCase{-0.001, 2}, ApartCase{std::nan(""), 2},
                                           ApartCase{std::numeric_limits<double>::infinity(), 2}));

// One double and what it must become in five integer types, so a row shows which types it still
// fits.
struct SatCase {
    double v;
    std::int32_t i32;
    std::int64_t i64;
    std::uint32_t u32;
    std::uint64_t u64;
    std::uint8_t u8;
};

class Saturating : public ::testing::TestWithParam<SatCase> {};

// In C++ a plain cast of a double outside the target type's range is undefined, so these functions
// have to settle the range and NaN before they convert.
TEST_P(Saturating, Casts) {
    const SatCase& c = GetParam();
    EXPECT_EQ(kit::sat_i32(c.v), c.i32) << c.v;
    EXPECT_EQ(kit::sat_i64(c.v), c.i64) << c.v;
    EXPECT_EQ(kit::sat_u32(c.v), c.u32) << c.v;
    EXPECT_EQ(kit::sat_u64(c.v), c.u64) << c.v;
    EXPECT_EQ(kit::sat_u8(c.v), c.u8) << c.v;
}

constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
constexpr auto u32max = std::numeric_limits<std::uint32_t>::max();
constexpr auto u64max = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(Table, Saturating,
                         ::testing::Values(SatCase{0, 0, 0, 0, 0, 0}, SatCase{NOT_A_NUMBER, 0, 0, 0, 0, 0},
                                           SatCase{2.9, 2, 2, 2, 2, 2}, SatCase{-2.9, -2, -2, 0, 0, 0},
                                           SatCase{-0.5, 0, 0, 0, 0, 0}, SatCase{300.5, 300, 300, 300, 300, 255},
                                           SatCase{3e9, i32max, 3000000000, 3000000000u, 3000000000u, 255},
                                           SatCase{-3e9, i32min, -3000000000, 0, 0, 0},
                                           SatCase{1e19, i32max, i64max, u32max, 10000000000000000000u, 255},
                                           SatCase{1e30, i32max, i64max, u32max, u64max, 255},
                                           SatCase{-9223372036854775808.0, i32min, i64min, 0, 0, 0},
                                           SatCase{INFINITE, i32max, i64max, u32max, u64max, 255},
                                           SatCase{-INFINITE, i32min, i64min, 0, 0, 0}));

// The second operand is 64 bits wide, so a sum can leave the 32-bit range by far more than one
// turn.
struct PixelSumCase {
    std::int32_t a;
    std::int64_t b;
    std::int32_t wrapped_sum;
    std::int32_t wrapped_difference;
};

class PixelSum : public ::testing::TestWithParam<PixelSumCase> {};

TEST_P(PixelSum, WrapsInTwosComplement) {
    EXPECT_EQ(kit::wrap_add(GetParam().a, GetParam().b), GetParam().wrapped_sum);
    EXPECT_EQ(kit::wrap_sub(GetParam().a, GetParam().b), GetParam().wrapped_difference);
}

// The result is the low 32 bits of the true sum or difference, read as signed. One past the
// maximum is the minimum, and 2^32 adds nothing because its low 32 bits are zero. In the last row
// b is -66, which gives 10 - 66 = -56 and 10 + 66 = 76.
INSTANTIATE_TEST_SUITE_P(Table, PixelSum,
                         ::testing::Values(PixelSumCase{52, 684, 736, -632}, PixelSumCase{-4, 4, 0, -8},
                                           PixelSumCase{i32max, 1, i32min, i32max - 1},
                                           PixelSumCase{i32min, 1, i32min + 1, i32max},
                                           PixelSumCase{0, std::int64_t{1} << 32, 0, 0},
                                           PixelSumCase{10, -22 * std::int64_t{3}, -56, 76}));

// The counterpart to wrap_add: the sum is formed in double and then held to the 32-bit range, so
// the maximum plus one stays the maximum instead of turning negative. 10 - 2.5 is 7.5 and is cut
// to 7; a NaN operand gives 0.
TEST(PixelSum, SaturatesInDouble) {
    EXPECT_EQ(kit::sat_add(52.0, 684.0), 736);
    EXPECT_EQ(kit::sat_add(i32max, 1.0), i32max);
    EXPECT_EQ(kit::sat_add(i32min, -0.5), i32min);
    EXPECT_EQ(kit::sat_add(10.0, -2.5), 7);  // truncated toward zero
    EXPECT_EQ(kit::sat_add(NOT_A_NUMBER, 1.0), 0);
}

// The packed-point offsets: both ends of the 16-bit range are reached, and the
// cut is a truncation toward zero.
TEST(Saturating, SixteenBits) {
    // 32767.9 and -32768.9 become the range ends by the cut alone; 40000.7 and its negative are
    // still outside after it and have to be clamped.
    const std::pair<double, std::int16_t> cases[] = {
        {12.9, 12},        {-12.9, -12},        {100.99, 100},      {-0.5, 0},          {32767.0, 32767},
        {32767.9, 32767},  {40000.7, 32767},    {-40000.7, -32768}, {-32768.0, -32768}, {-32768.9, -32768},
        {INFINITE, 32767}, {-INFINITE, -32768}, {NOT_A_NUMBER, 0}};
    for (const auto& [v, expected] : cases) EXPECT_EQ(kit::sat_i16(v), expected) << v;
}

// The limits are widened to 64 bits before the arithmetic, as i32max + 56 in 32 bits would
// overflow before clamp_i32 saw it.
TEST(Saturating, SixtyFourToThirtyTwoBits) {
    EXPECT_EQ(kit::clamp_i32(-76), -76);
    EXPECT_EQ(kit::clamp_i32(std::int64_t{i32min} - 76), i32min);
    EXPECT_EQ(kit::clamp_i32(std::int64_t{i32max} + 56), i32max);
    EXPECT_EQ(kit::clamp_i32(i64min), i32min);
}

}  // namespace

// A value, the decimals asked for, which may lie outside the accepted range, and the expected text
// without the leading bar.
struct FixedCase {
    double value;
    int decimals;
    std::string text;
};

class FixedForm : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedForm, RoundsTheExactValueHalvesToEven) {
    const FixedCase& c = GetParam();
    std::string out = "|";
    kit::put_fixed(out, c.value, c.decimals);
    EXPECT_EQ(out, "|" + c.text) << c.value << " with " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedForm,
                         ::testing::Values(FixedCase{12.5, 0, "12"}, FixedCase{13.5, 0, "14"},
                                           FixedCase{-0.4, 0, "-0"}, FixedCase{999.95, 1, "1000.0"},
                                           FixedCase{12.0, 1, "12.0"}, FixedCase{1.25, 1, "1.2"},
                                           FixedCase{0.125, 2, "0.12"}, FixedCase{2.675, 2, "2.67"},
                                           FixedCase{-3.21, 1, "-3.2"}, FixedCase{1e20, 1, "100000000000000000000.0"},
                                           FixedCase{NOT_A_NUMBER, 1, "NaN"}, FixedCase{INFINITE, 0, "inf"},
                                           FixedCase{-INFINITE, 3, "-inf"}, FixedCase{0.5, -2, "0"},
                                           FixedCase{1.0, 99, "1." + std::string(40, '0')}));

TEST(FixedForm, LargestDoubleFits) {
    std::string s = kit::fmt_fixed(-std::numeric_limits<double>::max(), 40);
    // Sign, 309 whole digits, point and 40 decimals: 351 characters, the longest text a finite
    // double can give with the decimals held to 40.
    EXPECT_EQ(s.size(), 1 + 309 + 1 + 40u);
}

// Runs the returning form over the rounding, sign and clamping rules that the FixedForm table
// checks for put_fixed.
TEST(NumberForm, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {12.5, 0, "12"},       {13.5, 0, "14"},        {-0.4, 0, "-0"},     {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},    {2.675, 2, "2.67"},     {-1.25, 1, "-1.2"},  {7.0, 3, "7.000"},
        {1e21, 0, "1000000000000000000000"},          {-0.0, 1, "-0.0"},   {0.5, -3, "0"},
        {NOT_A_NUMBER, 1, "NaN"}, {INFINITE, 0, "inf"}, {-INFINITE, 2, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::fmt_fixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    std::string out = "|";
    kit::put_fixed(out, 1.0, 45);  // decimals held to 40
    EXPECT_EQ(out, "|1." + std::string(40, '0'));
    // 331 characters: the whole part stays at 309 digits, and only the decimals grow shorter.
    EXPECT_EQ(kit::fmt_fixed(-std::numeric_limits<double>::max(), 20).size(), 1 + 309 + 1 + 20);
}

// An axis of six ticks from `first` to `last` written in the form the kit
// chooses for it, the texts joined by spaces.
struct AxisCase {
    double first;
    double last;
    kit::TickBase base;
    const char* texts;
};

// Rows are whole axes rather than single values, since the form of a tick depends on the other
// ticks of its axis.
class TickForms : public ::testing::TestWithParam<AxisCase> {};

// The value a tick text reads as, with its scale letter or exponent.
double read_tick(const std::string& text) {
    std::size_t used = 0;
    // stod takes in an exponent by itself, so 1.00e15 leaves nothing over, while 0.68T gives 0.68
    // and leaves the "T" for the scale below.
    const double m = std::stod(text, &used);
    const std::string rest = text.substr(used);
    if (rest == "k") return m * 1e3;
    if (rest == "M") return m * 1e6;
    if (rest == "B") return m * 1e9;
    if (rest == "T") return m * 1e12;
    // An unknown suffix is reported here, and the unscaled number is still returned, so the
    // caller's distance check runs on it as well.
    EXPECT_EQ(rest, "") << text;
    return m;
}

TEST_P(TickForms, OneFormPerAxisEveryTickApartAndNearItsValue) {
    const AxisCase c = GetParam();
    // Six ticks enclose five steps: 0 to 2771 gives 554.2.
    const double step = (c.last - c.first) / 5.0;
    // The form is chosen once from the ends and the step and then used for the six ticks; choosing
    // it per tick could mix forms along one axis.
    const kit::TickForm form = kit::tick_form(c.first, c.last, step, c.base);
    std::string joined;
    std::vector<std::string> texts;
    for (int k = 0; k <= 5; ++k) {
        const double v = c.first + step * k;
        std::string t;
        kit::put_tick(t, v, form);
        // The first tick has no neighbour to differ from. It skips the distance check too, so only
        // the joined text covers it.
        if (!texts.empty()) {
            EXPECT_NE(t, texts.back()) << c.texts;
            // The integer and thousands forms truncate, by less than a step.
            EXPECT_LE(std::fabs(read_tick(t) - v), std::fabs(step)) << t;
        }
        texts.push_back(t);
        joined += (k ? " " : "") + t;
    }
    EXPECT_EQ(joined, c.texts);
}

using kit::TickBase;
// The base names the family's preferred form, which gives way when it would repeat a label or mix
// forms. From 10000 to 12000 the step is 400, and thousands would read 10k three times, so whole
// numbers are used; from 1000 to 1001 whole numbers would repeat, so two decimals are. Shortened
// axes share one scale: -5e14 is written -0.50e15 beside -1.00e15, and zero is a bare "0". From
// -0.021 to 0.012 the step is 0.0066, which three decimals keep apart.
INSTANTIATE_TEST_SUITE_P(
    Table, TickForms,
    ::testing::Values(
        // Axes the families' own forms already write apart keep those forms.
        AxisCase{0, 50, TickBase::WholeFrom1000, "0.00 10.00 20.00 30.00 40.00 50.00"},
        AxisCase{2000, 7000, TickBase::WholeFrom1000, "2000 3000 4000 5000 6000 7000"},
        AxisCase{10000, 60000, TickBase::ThousandsFrom10000, "10k 20k 30k 40k 50k 60k"},
        AxisCase{-5, 5, TickBase::TwoDecimals, "-5.00 -3.00 -1.00 1.00 3.00 5.00"},
        // An axis that crosses 1000 or 10000 in one form.
        AxisCase{0, 2771, TickBase::WholeFrom1000, "0 554 1108 1662 2216 2771"},
        AxisCase{0, 25000, TickBase::ThousandsFrom10000, "0 5000 10000 15000 20000 25000"},
        AxisCase{10000, 12000, TickBase::ThousandsFrom10000, "10000 10400 10800 11200 11600 12000"},
        AxisCase{1000, 1001, TickBase::WholeFrom1000, "1000.00 1000.20 1000.40 1000.60 1000.80 1001.00"},
        // Beyond the 32-bit range and from a million: one shortened form.
        AxisCase{0, 3.4e12, TickBase::WholeFrom1000, "0 0.68T 1.36T 2.04T 2.72T 3.40T"},
        AxisCase{-1e12, 1e12, TickBase::TwoDecimals, "-1.00T -0.60T -0.20T 0.20T 0.60T 1.00T"},
        AxisCase{2.2e9, 3e9, TickBase::WholeFrom1000, "2.20B 2.36B 2.52B 2.68B 2.84B 3.00B"},
        AxisCase{-2147483649.0, 2147483649.0, TickBase::WholeFrom1000,
                 "-2.15B -1.29B -0.43B 0.43B 1.29B 2.15B"},
        AxisCase{0, 5e6, TickBase::ThousandsFrom10000, "0 1.00M 2.00M 3.00M 4.00M 5.00M"},
        AxisCase{0, 5e15, TickBase::WholeFrom1000, "0 1.00e15 2.00e15 3.00e15 4.00e15 5.00e15"},
        AxisCase{-1e15, -5e14, TickBase::WholeFrom1000,
                 "-1.00e15 -0.90e15 -0.80e15 -0.70e15 -0.60e15 -0.50e15"},
        // Steps below a hundredth: the decimals that tell them apart, and the
        // exponent form once that would take more than four.
        AxisCase{-0.021, 0.012, TickBase::TwoDecimals, "-0.021 -0.014 -0.008 -0.001 0.005 0.012"},
        AxisCase{0, 2.5e-9, TickBase::WholeFrom1000, "0 0.50e-9 1.00e-9 1.50e-9 2.00e-9 2.50e-9"},
        AxisCase{1e-9, 3e-9, TickBase::TwoDecimals, "1.00e-9 1.40e-9 1.80e-9 2.20e-9 2.60e-9 3.00e-9"}));

TEST(TickForms, NoNumberAndNoStepKeepTheTwoDecimalForm) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // With NaN ends, or with equal ends and a step of zero, there are no labels to keep apart, so
    // the result is the plain two-decimal form whatever the base asks for.
    EXPECT_EQ(kit::tick_form(nan, nan, nan, kit::TickBase::WholeFrom1000).kind, kit::TickForm::F2);
    EXPECT_EQ(kit::tick_form(7, 7, 0, kit::TickBase::WholeFrom1000).kind, kit::TickForm::F2);
    // An axis in the trillions, so the form has a large scale that the odd values below are then
    // written in.
    const kit::TickForm big = kit::tick_form(0, 4e12, 8e11, kit::TickBase::TwoDecimals);
    std::string out;
    // NaN and infinity are named and take no scale letter. -1e-3 disappears at this scale and must
    // come out as a bare "0", with neither a minus sign nor a letter.
    for (double v : {nan, inf, -inf, -1e-3}) {
        kit::put_tick(out, v, big);
        out += ' ';
    }
    EXPECT_EQ(out, "NaN inf -inf 0 ");
}
