/*
 * Pins down how a single column behaves: which kind its texts give it, how cells turn into numbers
 * and back into text, how positions are gathered, and how sizes and hashes are computed.
 * Conversions are checked against exact strings and bits, since other code may group by these
 * texts. Gathering is repeated on lengths around the parallel threshold, where both the cells and
 * the error reported must match a serial pass.
 */
#include "services/data/dframe/series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(Series, TextRuleTypesColumns) {
    // Letter case is ignored, and an empty text becomes false in a boolean column.
    const Series b = Series::from_strings({"TRUE", "", "False"});
    ASSERT_EQ(b.kind(), Kind::Bool);
    EXPECT_EQ(std::vector<std::uint8_t>(b.bools().begin(), b.bools().end()), (std::vector<std::uint8_t>{1, 0, 0}));

    const Series f = Series::from_strings({"1", "", "2.5"});
    ASSERT_EQ(f.kind(), Kind::F64);
    EXPECT_EQ(f.f64s()[0], 1.0);
    // In a number column an empty text becomes NaN.
    EXPECT_TRUE(std::isnan(f.f64s()[1]));
    EXPECT_EQ(f.f64s()[2], 2.5);

    // One text that does not fit makes the whole column text, as does mixing numbers with
    // booleans. A column with nothing but empty texts, or with no cells, is numeric, and 1 and 0
    // are numbers, not flags. Spaces, digit separators, hex and an unfinished exponent do not
    // parse.
    struct Case {
        std::vector<std::string> texts;
        Kind kind;
    };
    const Case cases[] = {
        {{"1", "x"}, Kind::Str},    {{}, Kind::F64},         {{"", ""}, Kind::F64},     {{"1", "true"}, Kind::Str},
        {{"yes", "no"}, Kind::Str}, {{"1", "0"}, Kind::F64}, {{"t"}, Kind::Str},        {{" 1"}, Kind::Str},
        {{"1_000"}, Kind::Str},     {{"0x10"}, Kind::Str},   {{".5", "1."}, Kind::F64}, {{"1e"}, Kind::Str},
    };
    for (const Case& c : cases) {
        const Series s = Series::from_strings(c.texts);
        EXPECT_EQ(s.kind(), c.kind) << (c.texts.empty() ? "(none)" : c.texts[0]);
        EXPECT_EQ(s.size(), c.texts.size());
    }
    EXPECT_EQ(Series::from_strings({"", ""}).dtype(), "float64");
    EXPECT_EQ(Series::from_strings({"a"}).dtype(), "object");
    EXPECT_EQ(b.dtype(), "bool");
}

TEST(Series, NumberTextsAndFormatNum) {
    // Texts that are no number become NaN instead of raising an error.
    const std::vector<double> v = str_series({"1e3", "inf", "-0", "abc", " 1", ""}).to_f64_vec();
    EXPECT_EQ(v[0], 1000.0);
    EXPECT_EQ(v[1], INF);
    EXPECT_EQ(v[2], 0.0);
    // The equality above also holds for +0.0, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(v[2]));
    EXPECT_TRUE(std::isnan(v[3]));
    EXPECT_TRUE(std::isnan(v[4]));
    EXPECT_TRUE(std::isnan(v[5]));

    struct Case {
        double x;
        const char* text;
    };
    // A tiny fraction is dropped only when measured from the whole number toward zero: 2 + 1e-10
    // prints "2", but 3 - 1e-10 keeps its digits because its fraction is nearly 1. Large and small
    // numbers are written without an exponent, and 2^63 shows its shortest round-trip digits
    // padded with zeros, not its exact value.
    const Case cases[] = {
        {NaN, ""},
        {3.0, "3"},
        {-0.0, "0"},
        {1e-10, "0"},
        {0.25, "0.25"},
        {1e20, "100000000000000000000"},
        {9223372036854775808.0, "9223372036854776000"},
        {INF, "inf"},
        {-INF, "-inf"},
        {2 + 1e-10, "2"},
        {-(2 + 1e-10), "-2"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {3 - 1e-10, "2.9999999999"},
        {-1.5, "-1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_num(c.x), c.text) << c.x;
}

TEST(Series, TextsOfCells) {
    EXPECT_EQ(Series::boolean({1, 0}).to_str_vec(), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(Series::f64({1.5, NaN}).to_str_vec(), (std::vector<std::string>{"1.5", ""}));
    EXPECT_EQ(Series::boolean({1, 0}).to_f64_vec(), (std::vector<double>{1.0, 0.0}));
    EXPECT_THROW(Series::f64({1}).value_str(1), std::out_of_range);
}

TEST(Series, TakeGathersAndParallelEqualsSerial) {
    const Series s = str_series({"a", "b", "c"});
    const std::uint64_t pos[] = {2, 2, 0};
    const Series t = s.take(pos);
    EXPECT_EQ(t.to_str_vec(), (std::vector<std::string>{"c", "c", "a"}));
    // Even an empty gather keeps the column's kind.
    EXPECT_EQ(Series::boolean({1}).take({}).kind(), Kind::Bool);
    EXPECT_EQ(s.take({}).size(), 0u);
    // 3 equals the size, so it is the first position out of range, and one bad entry fails the
    // whole call.
    const std::uint64_t bad[] = {0, 3};
    EXPECT_THROW(s.take(bad), std::out_of_range);

    for (std::size_t n : {PARALLEL_FROM - 1, PARALLEL_FROM, PARALLEL_FROM * 3 + 7}) {
        std::vector<double> cells(n);
        std::vector<std::string> texts(n);
        for (std::size_t i = 0; i < n; ++i) {
            cells[i] = static_cast<double>(i) * 0.5;
            texts[i] = std::to_string(i % 977);
        }
        std::vector<std::uint64_t> positions(n);
        // Large steps wrapping at n make neighbouring output rows read cells far apart, often from
        // outside their own piece.
        for (std::size_t i = 0; i < n; ++i) positions[i] = (i * 7919) % n;
        const std::vector<double> got = Series::f64(cells).take(positions).to_f64_vec();
        const std::vector<std::string> got_s = str_series(texts).take(positions).to_str_vec();
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(got[i], cells[positions[i]]);
            ASSERT_EQ(got_s[i], texts[positions[i]]);
        }
        const std::vector<double> parsed = str_series(texts).to_f64_vec();
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(parsed[i], static_cast<double>(i % 977));
        std::uint64_t expect = 0;
        // A text column counts 24 bytes per cell besides the characters, even for an empty text.
        for (const std::string& t : texts) expect += 24 + t.size();
        EXPECT_EQ(str_series(texts).byte_size(), expect);
    }
}

// The bounds are checked while the pieces copy: however the positions are
// split, the first one past the end is the one named, and the frame's gather
// names it in its own words.
TEST(Series, TakeNamesTheFirstPositionPastTheEnd) {
    const std::size_t n = PARALLEL_FROM * 4;
    std::vector<std::uint64_t> positions(n);
    for (std::size_t i = 0; i < n; ++i) positions[i] = i % 1000;
    // A piece that meets this position may finish before the one holding the earlier error, and
    // must not win for that reason.
    positions[n - 10] = 5000;  // in a later piece
    positions[n / 2] = 1000;   // the first one past the end
    positions[n / 2 + 1] = 9999;
    const Series s = Series::f64(std::vector<double>(1000, 1.5));
    const Series flags = Series::boolean(std::vector<std::uint8_t>(1000, 1));
    // The three kinds store their cells differently but must report the same error.
    for (const Series& column : {s, flags, str_series(std::vector<std::string>(1000, "x"))}) {
        // Caught by hand because the message is compared, not just the type; ADD_FAILURE covers a
        // call that returns normally.
        try {
            (void)column.take(positions);
            ADD_FAILURE() << "no throw";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "row position 1000 past the end of a column of 1000 cells");
        }
    }
    const TarnDFrame f = TarnDFrame::from_columns({{"x", s}});
    try {
        (void)f.row_take(positions);
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "row position 1000 past the end of a frame of 1000 rows");
    }
}

TEST(Series, ByteSize) {
    // 3 * 24 + 5 characters = 77. Numbers take 8 bytes a cell and booleans 1.
    EXPECT_EQ(str_series({"ab", "", "xyz"}).byte_size(), 77u);
    EXPECT_EQ(Series::f64({1, 2}).byte_size(), 16u);
    EXPECT_EQ(Series::boolean({1, 0, 1}).byte_size(), 3u);
}

TEST(Series, RowHashAndHashers) {
    // Without key columns there is nothing to mix in, so the hash stays at its start value 0 and
    // the row number is not checked.
    EXPECT_EQ(row_hash({}, 5), 0u);
    // Equal texts in different buffers hash equally.
    const Series a = str_series({"x", "a long text of many bytes"});
    const Series b = str_series({"a long text of many bytes", "y"});
    const ColumnRef ka[] = {ColumnRef::of(a)};
    const ColumnRef kb[] = {ColumnRef::of(b)};
    // The text sits in row 1 of one column and row 0 of the other, so neither row nor offset may
    // enter the hash.
    EXPECT_EQ(row_hash(ka, 1), row_hash(kb, 0));
    EXPECT_NE(row_hash(ka, 0), row_hash(kb, 1));
    const Series z = Series::f64({0.0, -0.0});
    const ColumnRef kz[] = {ColumnRef::of(z)};
    // Numbers are hashed by their bits, so the two zeros differ although == calls them equal.
    EXPECT_NE(row_hash(kz, 0), row_hash(kz, 1));
    EXPECT_THROW(row_hash(kz, 2), std::out_of_range);
    // One F64 key: (rotl(0,5) ^ bits) * K.
    const Series one = Series::f64({1.0});
    const ColumnRef k1[] = {ColumnRef::of(one)};
    // The constant is the bit pattern of 1.0. The product wraps modulo 2^64, as unsigned
    // arithmetic does.
    EXPECT_EQ(row_hash(k1, 0), 0x3ff0000000000000ULL * HASH_K);
    // Bool key true: 1 * K; the hasher of an integer is its value times K.
    const Series t = Series::boolean({1});
    const ColumnRef kt[] = {ColumnRef::of(t)};
    EXPECT_EQ(row_hash(kt, 0), HASH_K);
    EXPECT_EQ(FxHasher{}(std::uint64_t{3}), 3 * HASH_K);
    EXPECT_EQ(FxHasher{}(std::string_view("ab")), FxHasher{}(std::string_view(std::string("ab"))));
    // The order of the bytes matters, not just which ones occur.
    EXPECT_NE(FxHasher{}(std::string_view("ab")), FxHasher{}(std::string_view("ba")));
    EXPECT_EQ(PassThroughHasher{}(42), 42u);
}

}  // namespace
}  // namespace tarn::dframe
