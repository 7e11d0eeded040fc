#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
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
            // The same rows marked as bits and picked from them.
            const KeptBits bits = mark_bits(n, keep);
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
