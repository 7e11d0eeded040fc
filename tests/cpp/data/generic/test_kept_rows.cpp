#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <type_traits>
#include <vector>

#include "services/data/generic/kept_rows.h"

namespace tarn::generic {
namespace {

// Every width of cell through one pass, against a plain loop over the rows,
// for lengths around a pick block and a piece and for kept shares from none
// to all.
TEST(KeptRows, EveryColumnKeepsTheRowsOfAPlainLoop) {
    const std::size_t sizes[] = {0, 1, PICK_BLOCK - 1, PICK_BLOCK, PICK_BLOCK + 1, 40'000, 200'003};
    const std::size_t every[] = {1, 2, 3, 7, 1'000'000};  // row i kept when i % every == 0
    for (const std::size_t n : sizes) {
        std::vector<double> x(n);
        std::vector<std::uint8_t> b(n);
        std::vector<std::string_view> s(n);
        static const std::string_view words[] = {"", "é", "abc"};
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = static_cast<double>(i) * 0.5;
            b[i] = static_cast<std::uint8_t>(i % 5);
            s[i] = words[i % 3];
        }
        for (const std::size_t e : every) {
            const auto keep = [e](std::size_t i) { return i % e == 0; };
            std::vector<double> want_x;
            std::vector<std::uint8_t> want_b;
            std::vector<std::string_view> want_s;
            for (std::size_t i = 0; i < n; ++i) {
                if (!keep(i)) continue;
                want_x.push_back(x[i]);
                want_b.push_back(b[i]);
                want_s.push_back(s[i]);
            }
            const KeptRows rows = count_kept(n, [&](std::size_t lo, std::size_t hi) {
                std::size_t k = 0;
                for (std::size_t i = lo; i < hi; ++i) k += keep(i) ? 1 : 0;
                return k;
            });
            ASSERT_EQ(rows.kept(), want_x.size()) << n << " " << e;
            std::vector<double> got_x(rows.kept());
            std::vector<std::uint8_t> got_b(rows.kept());
            std::vector<std::string_view> got_s(rows.kept());
            const KeptColumn cols[] = {KeptColumn::numbers(x.data(), got_x.data()),
                                       KeptColumn::bytes(b.data(), got_b.data()),
                                       KeptColumn::views(s.data(), got_s.data())};
            write_kept(rows, cols, [&](std::size_t lo, std::size_t hi, std::uint32_t* at) {
                return pick_where(lo, hi, at, keep);
            });
            EXPECT_EQ(got_x, want_x) << n << " " << e;
            EXPECT_EQ(got_b, want_b) << n << " " << e;
            EXPECT_EQ(got_s, want_s) << n << " " << e;
            // The same rows marked as bits from a number per row and picked
            // from them.
            std::vector<double> marks(n);
            for (std::size_t i = 0; i < n; ++i) marks[i] = keep(i) ? 1.0 : 0.0;
            const KeptBits bits = mark_bits(marks, [](auto v) { return v > 0.5; });
            ASSERT_EQ(bits.starts, rows.starts) << n << " " << e;
            std::fill(got_x.begin(), got_x.end(), -1.0);
            std::fill(got_s.begin(), got_s.end(), std::string_view("-"));
            write_kept(bits, cols, [&](std::size_t lo, std::size_t hi, std::uint32_t* at) {
                return pick_bits(bits.words.data(), lo, hi, at);
            });
            EXPECT_EQ(got_x, want_x) << n << " " << e;
            EXPECT_EQ(got_s, want_s) << n << " " << e;
        }
    }
}

// The bits of `test` over x, against the same test made number by number.
template <class Test>
void expect_bits_of_each(const char* name, const std::vector<double>& x, Test test) {
    const std::size_t n = x.size();
    std::vector<std::uint64_t> want((n + 63) / 64, 0);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!test(x[i])) continue;
        want[i / 64] |= std::uint64_t{1} << (i % 64);
        ++kept;
    }
    std::vector<std::uint64_t> got(want.size(), 0);
    for (std::size_t k = 0; k < got.size(); ++k) got[k] = test_bits(x.data() + k * 64, std::min<std::size_t>(64, n - k * 64), test);
    EXPECT_EQ(got, want) << name << " " << n;
    const KeptBits bits = mark_bits(x, test);
    EXPECT_EQ(bits.words, want) << name << " " << n;
    EXPECT_EQ(bits.kept(), kept) << name << " " << n;
}

// Every comparison's bits, tested two numbers at a time where the target
// allows, are those of the same test made number by number: NaN passes none,
// -0.0 equals 0.0, infinities order at the ends; for lengths around a word,
// a piece's four runs and a pick block.
TEST(KeptRows, MarkedBitsAreThoseOfTheTestPerNumber) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double cells[] = {0.5, nan, -0.0, 0.0, inf, -inf, 0.25, 1.0, -2.0, 0.5000000000000001, 3.0, nan, 0.75};
    const std::size_t sizes[] = {0, 1, 2, 63, 64, 65, 255, 256, 257, 1000, 40'000, 200'003};
    for (const std::size_t n : sizes) {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = cells[(i * 7 + i / 13) % std::size(cells)];
        expect_bits_of_each("gt", x, [](auto v) { return v > 0.5; });
        expect_bits_of_each("ge", x, [](auto v) { return v >= 0.5; });
        expect_bits_of_each("lt", x, [](auto v) { return v < 0.0; });
        expect_bits_of_each("le", x, [](auto v) { return v <= -0.0; });
        expect_bits_of_each("between", x, [](auto v) { return (-0.0 <= v) & (v <= 0.75); });
        expect_bits_of_each("infinite bound", x, [](auto v) { return v >= -inf; });
        expect_bits_of_each("nan bound", x, [](auto v) { return v < nan; });
    }
}

// The cells written as the rows are tested are those a plain loop keeps,
// in order, for every width of cell, and nothing past them is written; the
// bits are those of the test. Lengths around a word, a block and the serial
// limit; kept shares from none to all; NaN, -0.0 and the infinities among
// the tested numbers.
TEST(KeptRows, CellsWrittenAsTestedAreThoseOfAPlainLoop) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double cells[] = {0.5, nan, -0.0, 0.0, inf, -inf, 0.25, 1.0, -2.0, 0.5000000000000001, 3.0, nan, 0.75};
    const std::size_t sizes[] = {0, 1, 63, 64, 65, WRITE_BLOCK - 1, WRITE_BLOCK + 1, (std::size_t{1} << 15) - 1,
                                 std::size_t{1} << 15, 200'003};
    struct Case {
        const char* name;
        bool (*test)(double);
    };
    const Case cases[] = {
        {"gt", [](double v) { return v > 0.5; }},       {"le -0", [](double v) { return v <= -0.0; }},
        {"none", [](double v) { return v > inf; }},     {"all but NaN", [](double v) { return v >= -inf; }},
        {"nan bound", [](double v) { return v < nan; }}, {"all", [](double) { return true; }},
    };
    static const std::string_view words[] = {"", "é", "abc"};
    for (const std::size_t n : sizes) {
        std::vector<double> x(n);
        std::vector<std::uint8_t> b(n);
        std::vector<std::string_view> s(n);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = cells[(i * 7 + i / 13) % std::size(cells)];
            b[i] = static_cast<std::uint8_t>(i % 251);
            s[i] = words[i % 3];
        }
        for (const Case& c : cases) {
            std::vector<double> want_x;
            std::vector<std::uint8_t> want_b;
            std::vector<std::string_view> want_s;
            std::vector<std::uint64_t> want_words((n + 63) / 64, 0);
            for (std::size_t i = 0; i < n; ++i) {
                if (!c.test(x[i])) continue;
                want_x.push_back(x[i]);
                want_b.push_back(b[i]);
                want_s.push_back(s[i]);
                want_words[i / 64] |= std::uint64_t{1} << (i % 64);
            }
            // One more place than rows: the last must stay as it was.
            std::vector<double> got_x(n + 1, 7.0);
            std::vector<std::uint8_t> got_b(n + 1, 9);
            std::vector<std::string_view> got_s(n + 1, "-");
            const KeptColumn cols[] = {KeptColumn::numbers(x.data(), got_x.data()),
                                       KeptColumn::bytes(b.data(), got_b.data()),
                                       KeptColumn::views(s.data(), got_s.data())};
            const auto test = [&c](auto v) {
                if constexpr (std::is_same_v<decltype(v), double>) {
                    return c.test(v);
                } else {
                    // Two at a time: each number's mask from its own test.
                    double pair[2];
                    _mm_storeu_pd(pair, v);
                    const auto mask = [](bool pass) { return pass ? std::bit_cast<double>(~std::uint64_t{0}) : 0.0; };
                    return _mm_set_pd(mask(c.test(pair[1])), mask(c.test(pair[0])));
                }
            };
            const KeptBits rows = mark_and_write(x, test, cols);
            ASSERT_EQ(rows.kept(), want_x.size()) << c.name << " " << n;
            EXPECT_EQ(rows.words, want_words) << c.name << " " << n;
            // Compared by their bits: NaN and -0.0 as they were.
            for (std::size_t i = 0; i < want_x.size(); ++i) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(got_x[i]), std::bit_cast<std::uint64_t>(want_x[i]))
                    << c.name << " " << n << " " << i;
            }
            const auto kept = static_cast<std::ptrdiff_t>(rows.kept());
            EXPECT_EQ(std::vector<std::uint8_t>(got_b.begin(), got_b.begin() + kept), want_b) << c.name << " " << n;
            EXPECT_EQ(std::vector<std::string_view>(got_s.begin(), got_s.begin() + kept), want_s) << c.name << " " << n;
            EXPECT_EQ(got_x[rows.kept()], 7.0) << c.name << " " << n;
            EXPECT_EQ(got_b[rows.kept()], 9) << c.name << " " << n;
            EXPECT_EQ(got_s[rows.kept()], "-") << c.name << " " << n;
        }
    }
}

// Writing as the rows are tested is chosen for a middling share only: a
// filter that keeps every row (its columns then shared, nothing written) or
// nearly none is marked first, as is a short input.
TEST(KeptRows, RowsAreWrittenAsTestedOnlyForAMiddlingShare) {
    struct Case {
        std::size_t n;
        std::size_t every;  // row i passes when i % every == 0
        bool want;
    };
    const Case cases[] = {{200'000, 1, false}, {200'000, 1'000, false}, {200'000, 2, true},
                          {200'000, 3, true},  {1'000, 2, false}};
    for (const Case& c : cases) {
        std::vector<double> x(c.n);
        for (std::size_t i = 0; i < c.n; ++i) x[i] = i % c.every == 0 ? 1.0 : 0.0;
        EXPECT_EQ(write_as_tested(x, [](auto v) { return v > 0.5; }), c.want) << c.n << " " << c.every;
    }
}

// A pick that finds more rows than were counted (the cells changed between
// the two) fills its piece's places and writes nothing beyond them.
TEST(KeptRows, APickThatFindsMoreStaysInsideItsPiece) {
    const std::size_t n = 100'000;
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<double>(i);
    const KeptRows rows = count_kept(n, [](std::size_t lo, std::size_t hi) { return (hi - lo) / 2; });
    std::vector<double> got(rows.kept() + 1, -1.0);
    const KeptColumn cols[] = {KeptColumn::numbers(x.data(), got.data())};
    write_kept(rows, cols, [](std::size_t lo, std::size_t hi, std::uint32_t* at) {
        return pick_where(lo, hi, at, [](std::size_t) { return true; });
    });
    EXPECT_EQ(got.back(), -1.0);
    for (std::size_t c = 0; c + 1 < rows.starts.size(); ++c) {
        // Each piece's places hold the first rows of that piece.
        const std::size_t first = c * rows.piece;
        if (rows.starts[c] < rows.starts[c + 1]) EXPECT_EQ(got[rows.starts[c]], static_cast<double>(first)) << c;
    }
}

// Packing kept cells a word at a time writes those a plain loop keeps, for
// every pattern of bits a vector or a shuffle sees (shares from none to all,
// drawn at random), and never touches a place at `end` or past it, however
// near `end` lies to the last kept cell: the places past it belong to the
// next piece, written by another thread meanwhile. The rows it leaves are
// those after the last block it wrote, and the cells before them are all
// written.
TEST(KeptRows, PackedWordsAreThoseOfAPlainLoopAndStayBeforeTheirEnd) {
    const std::size_t n = 8 * PICK_BLOCK + 64;
    std::vector<double> x(n);
    std::vector<std::uint8_t> b(n);
    std::vector<std::string_view> s(n);
    static const std::string_view texts[] = {"", "é", "abc", "a longer text than a view's inline room"};
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = i % 5 == 0 ? -0.0 : static_cast<double>(i) + 0.5;
        b[i] = static_cast<std::uint8_t>(i * 37 % 256);
        s[i] = texts[i % 4];
    }
    std::mt19937_64 random(17);
    const double shares[] = {0.0, 1.0 / 64, 0.31, 0.5, 0.97, 1.0};
    for (const double share : shares) {
        std::bernoulli_distribution pass(share);
        std::vector<std::uint64_t> words(n / 64, 0);
        std::vector<std::size_t> kept_rows;
        for (std::size_t i = 0; i < n; ++i) {
            if (!pass(random)) continue;
            words[i / 64] |= std::uint64_t{1} << (i % 64);
            kept_rows.push_back(i);
        }
        const std::size_t kept = kept_rows.size();
        // Room for every row and a margin; `end` from exactly the kept cells
        // to all the room.
        for (const std::size_t slack : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, n - kept}) {
            const std::size_t start = 3;
            const std::size_t end = start + kept + slack;
            std::vector<double> got_x(n + 8, 7.0);
            std::vector<std::uint8_t> got_b(n + 8, 9);
            std::vector<std::string_view> got_s(n + 8, "-");
            const KeptColumn cols[] = {KeptColumn::numbers(x.data(), got_x.data()),
                                       KeptColumn::bytes(b.data(), got_b.data()),
                                       KeptColumn::views(s.data(), got_s.data())};
            std::size_t written = start;
            const std::size_t left = pack_kept_words(cols, words.data(), 0, n, written, end);
            ASSERT_EQ(left % PICK_BLOCK, 0u) << share << " " << slack;
            ASSERT_LE(left, n);
            const auto before = static_cast<std::size_t>(
                std::lower_bound(kept_rows.begin(), kept_rows.end(), left) - kept_rows.begin());
            ASSERT_EQ(written, start + before) << share << " " << slack;
            for (std::size_t j = 0; j < before; ++j) {
                const std::size_t i = kept_rows[j];
                ASSERT_EQ(std::bit_cast<std::uint64_t>(got_x[start + j]), std::bit_cast<std::uint64_t>(x[i])) << j;
                ASSERT_EQ(got_b[start + j], b[i]) << j;
                ASSERT_EQ(got_s[start + j].data(), s[i].data()) << j;
                ASSERT_EQ(got_s[start + j].size(), s[i].size()) << j;
            }
            for (std::size_t p = 0; p < start; ++p) ASSERT_EQ(got_x[p], 7.0);
            for (std::size_t p = end; p < got_x.size(); ++p) {
                ASSERT_EQ(got_x[p], 7.0) << share << " " << slack << " " << p;
                ASSERT_EQ(got_b[p], 9) << share << " " << slack << " " << p;
                ASSERT_EQ(got_s[p], "-") << share << " " << slack << " " << p;
            }
        }
    }
}

TEST(KeptRows, CountedFlagsMatchTheirPieces) {
    std::vector<std::uint8_t> flags(70'001);
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = i % 4 == 1 ? 1 : 0;
    const KeptRows rows = count_flags(flags, 1000);
    ASSERT_EQ(rows.starts.size(), 72u);
    EXPECT_EQ(rows.kept(), 17'500u);
    EXPECT_EQ(rows.starts[1], 250u);
}

}  // namespace
}  // namespace tarn::generic
