// Packed points and values of the canvas pages, and their base64 text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/worker_pool.h"
#include "kit/base64.h"
#include "services/plot/canvas_points/pack.h"
#include "support/canvas_page_probe.h"

namespace cp = tarn::canvas_points;
using tarn_test::i16s;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

TEST(PackPoints, EmptyListsGiveEmptyText) {
    EXPECT_EQ(cp::pack_points_i16({}, {}, 0, 1, 0, 1, 100, 100), "");
    EXPECT_EQ(cp::pack_scalar_i16({}, 100, 0, 1), "");
}

TEST(PackPoints, TheShorterListCounts) {
    const std::vector<double> xs = {1, 2, 3, 4, 5};
    const std::vector<double> ys = {1, 2, 3};
    EXPECT_EQ(cp::pack_points_i16_raw(xs, ys, 0, 10, 0, 10, 100, 100).size(), 12u);
    EXPECT_EQ(cp::pack_points_i16(xs, ys, 0, 10, 0, 10, 100, 100).size(), 16u);
}

TEST(PackPoints, OriginLandsOnTheBottomLeft) {
    // Little-endian X = 0, Y = 416 (0x01A0).
    const std::vector<double> p = {3.5};
    const std::vector<double> q = {-2.0};
    EXPECT_EQ(cp::pack_points_i16_raw(p, q, 3.5, 10, -2.0, 10, 824, 416), std::string("\x00\x00\xA0\x01", 4));
}

struct PointCase {
    const char* name;
    double x, y;
    double x0, x_range, y0, y_range;
    int plot_w, plot_h;
    int want_x, want_y;
};

class PackPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(PackPoint, Offsets) {
    const PointCase& c = GetParam();
    const std::vector<double> xs = {c.x};
    const std::vector<double> ys = {c.y};
    EXPECT_EQ(i16s(cp::pack_points_i16_raw(xs, ys, c.x0, c.x_range, c.y0, c.y_range, c.plot_w, c.plot_h)),
              (std::vector<int>{c.want_x, c.want_y}))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, PackPoint,
                         ::testing::Values(
                             // A zero range is 1e-12: only x0 itself stays on the plot.
                             PointCase{"x at x0, zero range", 5, 0, 5, 0, 0, 1, 100, 100, 0, 100},
                             PointCase{"x above x0, zero range", 5.001, 0, 5, 0, 0, 1, 100, 100, 32767, 100},
                             PointCase{"x below x0, zero range", 4.999, 0, 5, 0, 0, 1, 100, 100, -32768, 100},
                             PointCase{"NaN range counts as zero", 6, 0, 5, NOT_A_NUMBER, 0, 1, 100, 100, 32767, 100},
                             PointCase{"y at the top of its range", 0, 30, 0, 1, 10, 20, 100, 416, 0, 0},
                             PointCase{"NaN y is the top edge", 0, NOT_A_NUMBER, 0, 1, 0, 1, 100, 416, 0, 0},
                             PointCase{"NaN x is the left edge", NOT_A_NUMBER, 0, 0, 1, 0, 1, 100, 416, 0, 416},
                             PointCase{"40000.7 saturates", 400.007, 0, 0, 1, 0, 1, 100, 100, 32767, 100},
                             PointCase{"-40000.7 saturates", -400.007, 0, 0, 1, 0, 1, 100, 100, -32768, 100},
                             PointCase{"100.99 truncates", 1.0099, 0, 0, 1, 0, 1, 100, 100, 100, 100},
                             PointCase{"-0.5 truncates to 0", -0.005, 0, 0, 1, 0, 1, 100, 100, 0, 100},
                             PointCase{"infinite x", std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 1, 100, 100,
                                       32767, 100}));

namespace worker_pool = tarn::core::worker_pool;

// Whether `run` sent work to the pool (never on a one-thread pool).
template <class F>
bool ran_on_the_pool(F&& run) {
    const std::uint64_t before = worker_pool::parallel_runs();
    run();
    return worker_pool::parallel_runs() != before;
}

// Both sides of the worker-pool threshold give the bytes one serial loop
// gives: point i is (i mod 1000, 500 - (7 i mod 500)) with unit scales.
TEST(PackPoints, SameBytesOnBothSidesOfTheParallelThreshold) {
    const bool pool = worker_pool::worker_count() > 1;
    for (std::size_t n : {cp::PARALLEL_PACK_FROM - 1, cp::PARALLEL_PACK_FROM, std::size_t{120'001}}) {
        std::vector<double> xs(n), ys(n);
        std::vector<int> want;
        for (std::size_t i = 0; i < n; ++i) {
            xs[i] = static_cast<double>(i % 1000);
            ys[i] = static_cast<double>(i * 7 % 500);
            want.push_back(static_cast<int>(i % 1000));
            want.push_back(500 - static_cast<int>(i * 7 % 500));
        }
        std::string raw;
        EXPECT_EQ(ran_on_the_pool([&] { raw = cp::pack_points_i16_raw(xs, ys, 0, 1000, 0, 500, 1000, 500); }),
                  pool && n >= cp::PARALLEL_PACK_FROM)
            << n;
        EXPECT_EQ(i16s(raw), want) << n;
        EXPECT_EQ(cp::pack_points_i16(xs, ys, 0, 1000, 0, 500, 1000, 500), tarn::kit::base64_encode(raw)) << n;
    }
}

TEST(PackScalar, ValuesGrowWithoutFlip) {
    const std::vector<double> values = {-5, 0, 5, NOT_A_NUMBER, 1e9};
    EXPECT_EQ(i16s(cp::pack_scalar_i16_raw(values, 416, -5, 10)), (std::vector<int>{0, 208, 416, 0, 32767}));
    // A zero range is 1e-12: everything above the start saturates.
    EXPECT_EQ(i16s(cp::pack_scalar_i16_raw(values, 416, 0, 0)), (std::vector<int>{-32768, 0, 32767, 0, 32767}));
}

// Colour levels stay on the scale: an infinite value takes the end it lies
// beyond, NaN the bottom; finite values inside the range are packed as before.
TEST(PackScalar, LevelsHeldToTheScale) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    const std::vector<double> values = {-5, 0, 5, NOT_A_NUMBER, INF, -INF};
    std::string want;
    for (int level : {0, 500, 1000, 0, 1000, 0}) {
        want += static_cast<char>(level & 0xFF);
        want += static_cast<char>(level >> 8);
    }
    EXPECT_EQ(cp::pack_level_i16(values, 1000, -5, 10), tarn::kit::base64_encode(want));
}

TEST(PackScalar, SameBytesOnBothSidesOfTheParallelThreshold) {
    const bool pool = worker_pool::worker_count() > 1;
    for (std::size_t n : {cp::PARALLEL_PACK_FROM - 1, cp::PARALLEL_PACK_FROM}) {
        std::vector<double> values(n);
        std::vector<int> want(n);
        for (std::size_t i = 0; i < n; ++i) {
            values[i] = static_cast<double>(i % 3000) - 1000;
            want[i] = static_cast<int>(i % 3000);
        }
        std::string raw;
        EXPECT_EQ(ran_on_the_pool([&] { raw = cp::pack_scalar_i16_raw(values, 3000, -1000, 3000); }),
                  pool && n >= cp::PARALLEL_PACK_FROM)
            << n;
        EXPECT_EQ(i16s(raw), want) << n;
    }
}

// Inputs from 196,608 bytes on are encoded in pieces; the text is the one-pass
// text character for character, also when the last piece carries padding.
// Two pieces or more go to the pool.
TEST(Base64Pieces, EqualTheOnePassText) {
    const bool pool = worker_pool::worker_count() > 1;
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, cp::B64_PIECE - 1, cp::B64_PIECE, cp::B64_PIECE + 1, 2 * cp::B64_PIECE + 1}) {
        std::string bytes(size, '\0');
        std::uint32_t state = 12345;
        for (char& b : bytes) {
            state = state * 1103515245u + 12345u;
            b = static_cast<char>(state >> 24);
        }
        std::string text;
        EXPECT_EQ(ran_on_the_pool([&] { text = cp::b64_encode(bytes); }), pool && size > cp::B64_PIECE) << size;
        EXPECT_EQ(text, tarn::kit::base64_encode(bytes)) << size;
    }
    EXPECT_EQ(cp::b64_encode("fo"), "Zm8=");
}

}  // namespace
