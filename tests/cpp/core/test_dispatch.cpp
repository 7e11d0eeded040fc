/*
 * Checks that column statistics come out the same on one thread and on the worker pool, and that
 * the choice between the two follows the worker count and a level. Tables first pin the profile
 * for a worker count, then how a level raises its threshold and shortens its chunks. The path
 * tests hand such profiles to the dispatch functions and read the pool's run counter around a call
 * to see which path ran. That counter is shared, so a difference is meaningful only while nothing
 * else starts runs. Guessing a MIME type from a name's ending comes last.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/adaptive_exec.h"
#include "core/dispatch.h"
#include "core/hw_profile.h"
#include "core/worker_pool.h"

namespace dispatch = tarn::dispatch;
namespace hw_profile = tarn::hw_profile;
namespace adaptive_exec = tarn::adaptive_exec;
namespace worker_pool = tarn::core::worker_pool;

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
// The largest 64-bit value is a threshold no column here can reach, so a profile carrying it keeps
// the work serial.
constexpr std::uint64_t NEVER = std::numeric_limits<std::uint64_t>::max();

struct ProfileCase {
    std::size_t workers;
    std::uint64_t threshold;
};

class WorkerTable : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(WorkerTable, Threshold) {
    const auto p = hw_profile::profile_for(GetParam().workers);
    EXPECT_EQ(p.parallel_threshold, GetParam().threshold);
    EXPECT_EQ(p.chunk_len, 32'768u);
}

// The rows sit on both sides of each step: 2 workers need 65,536 values, 3 and 4 need 32,768, 5
// and 8 need 8,192, and 9 and 64 need 4,096. Zero workers are treated like one.
INSTANTIATE_TEST_SUITE_P(Table, WorkerTable,
                         ::testing::Values(ProfileCase{0, NEVER}, ProfileCase{1, NEVER}, ProfileCase{2, 65'536},
                                           ProfileCase{3, 32'768}, ProfileCase{4, 32'768}, ProfileCase{5, 8'192},
                                           ProfileCase{8, 8'192}, ProfileCase{9, 4'096}, ProfileCase{64, 4'096}));

TEST(WorkerTable, ProcessRecordFollowsThePool) {
    EXPECT_EQ(hw_profile::HW->parallel_threshold,
              hw_profile::profile_for(worker_pool::worker_count()).parallel_threshold);
    // Addresses are compared, not contents: repeated access must reach one and the same record.
    EXPECT_EQ(&*hw_profile::HW, &*hw_profile::HW);
}

struct LevelCase {
    std::size_t workers;
    std::uint64_t level;
    std::uint64_t threshold;
    std::uint64_t chunk;
};

class Levels : public ::testing::TestWithParam<LevelCase> {};

// Each level doubles the threshold and halves the chunk length. For 9 workers at level 4 that is
// 4,096 << 4 = 65,536 and 32,768 >> 4 = 2,048.
TEST_P(Levels, ShiftThresholdAndChunk) {
    const auto p = hw_profile::profile_for(GetParam().workers);
    EXPECT_EQ(adaptive_exec::effective_threshold(p, GetParam().level), GetParam().threshold);
    EXPECT_EQ(adaptive_exec::effective_chunk_len(p, GetParam().level), GetParam().chunk);
}

// One worker stays serial at every level (the shifted "never" does not wrap).
INSTANTIATE_TEST_SUITE_P(Table, Levels,
                         ::testing::Values(LevelCase{2, 0, 65'536, 32'768}, LevelCase{2, 1, 131'072, 16'384},
                                           LevelCase{2, 4, 1'048'576, 2'048}, LevelCase{9, 4, 65'536, 2'048},
                                           LevelCase{1, 3, NEVER, 4'096}));

// Shifting 256 right by four would leave 16, so the expected 64 can only come from the lower bound
// on chunk lengths.
TEST(Levels, ChunkFloor) {
    const hw_profile::HwProfile small{100, 256};
    EXPECT_EQ(adaptive_exec::effective_chunk_len(small, 4), 64u);
}

TEST(Levels, RaiseStopsAtFour) {
    std::atomic<std::uint64_t> level{0};
    for (int i = 0; i < 7; ++i) adaptive_exec::raise_level(level);
    EXPECT_EQ(level.load(), 4u);
}

TEST(StatsPar, SmallCases) {
    struct Case {
        std::vector<double> values;
        double min, max, sum;
    };
    // An empty column answers zeros. That differs from the all-NaN column below, which keeps the
    // starting extremes (+inf, -inf), has a NaN sum and still counts its three values.
    const std::vector<Case> cases{
        {{}, 0, 0, 0},
        {{2, -1, 4}, -1, 4, 5},
        {{1, INFINITE}, 1, INFINITE, INFINITE},
    };
    for (const auto& c : cases) {
        const auto s = dispatch::stats_par(c.values);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.max, c.max);
        EXPECT_EQ(s.sum, c.sum);
        EXPECT_EQ(s.count, c.values.size());
    }
    const std::vector<double> nan3(3, NOT_A_NUMBER);
    const auto s = dispatch::stats_par(nan3);
    EXPECT_EQ(s.min, INFINITE);
    EXPECT_EQ(s.max, -INFINITE);
    EXPECT_TRUE(std::isnan(s.sum));
    EXPECT_EQ(s.count, 3u);
}

// Repeats -400 .. 599, with a NaN a third of the way in and the maximum in the very last place, so
// a dropped tail shows up in the result. Needs n of at least 1; from n = 3 on the NaN misses index
// 0, which holds the minimum -400.
std::vector<double> column(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i % 1000) - 400.0;
    v[n / 3] = NOT_A_NUMBER;
    v[n - 1] = 5'000.0;
    return v;
}

struct PathCase {
    std::size_t workers;
    std::size_t n;
    std::uint64_t level;
    bool parallel;
};

class StatsPath : public ::testing::TestWithParam<PathCase> {};

// Serial and parallel paths agree on minimum, maximum and count exactly; the pool
// is used exactly when the length reaches the effective threshold (and makes
// more than one chunk).
TEST_P(StatsPath, SerialOrParallel) {
    const PathCase& c = GetParam();
    std::vector<double> v = column(c.n);
    const auto profile = hw_profile::profile_for(c.workers);
    std::atomic<std::uint64_t> level{c.level};
    const auto runs = worker_pool::parallel_runs();
    const auto s = dispatch::stats_par_on(v, profile, level);
    EXPECT_EQ(worker_pool::parallel_runs() - runs, c.parallel ? 1u : 0u);
    EXPECT_EQ(s.min, -400.0);
    EXPECT_EQ(s.max, 5'000.0);
    EXPECT_EQ(s.count, c.n);
    EXPECT_TRUE(std::isnan(s.sum));

    // The NaN made the sum useless for comparison, so a number replaces it before the sums and
    // deviations are compared.
    v[c.n / 3] = 1.0;
    const double expected = dispatch::stats_par_on(v, hw_profile::profile_for(1), level).sum;
    // Chunks add the values in another grouping than the serial loop, so rounding may differ. The
    // absolute part of the tolerance keeps the check usable when the expected sum is near zero.
    EXPECT_NEAR(dispatch::stats_par_on(v, profile, level).sum, expected, 1e-9 * std::abs(expected) + 1e-9);

    // 3.5 is not the column's mean. It only has to be the same centre in both calls.
    const double sd_serial = dispatch::std_dev_par_on(v, 3.5, hw_profile::profile_for(1), 0);
    const auto before = worker_pool::parallel_runs();
    const double sd = dispatch::std_dev_par_on(v, 3.5, profile, c.level);
    EXPECT_EQ(worker_pool::parallel_runs() - before, c.parallel ? 1u : 0u);
    EXPECT_NEAR(sd, sd_serial, 1e-9 * sd_serial);
}

// With 9 workers and level 4 the limit is 65,536, hence the pair 65,535 and 65,536. The row of
// 40,000 is well over its threshold of 4,096 because chunks are 32,768 long and it takes more than
// one to involve the pool.
INSTANTIATE_TEST_SUITE_P(Table, StatsPath,
                         ::testing::Values(PathCase{2, 65'535, 0, false}, PathCase{2, 65'536, 0, true},
                                           PathCase{1, 2'000'000, 0, false}, PathCase{9, 4'095, 0, false},
                                           PathCase{9, 40'000, 0, true}, PathCase{9, 65'535, 4, false},
                                           PathCase{9, 65'536, 4, true}, PathCase{5, 100'000, 2, true}));

// A failing chunk is absorbed four times, each raising the level; the fifth
// failure reaches the caller. std_dev_par is never repeated.
TEST(StatsPar, RetryRaisesTheLevel) {
    // Long enough to stay parallel on each retry: even at level 4 the threshold for 9 workers is
    // only 65,536.
    const std::vector<double> v = column(200'000);
    const auto profile = hw_profile::profile_for(9);

    struct Case {
        int failures;
        bool throws;
        std::uint64_t level_after;
    };
    for (const Case c : {Case{0, false, 0}, Case{1, false, 1}, Case{4, false, 4}, Case{5, true, 4}}) {
        std::atomic<std::uint64_t> level{0};
        std::atomic<int> left{c.failures};
        int last_chunk = -1;
        const dispatch::ChunkHook hook = [&](std::size_t chunk) {
            if (chunk == 0) last_chunk = 0;
            // fetch_sub returns the value before the subtraction, so exactly `failures` visits to
            // chunk 0 throw. Later visits push the counter below zero, which does no harm.
            if (chunk == 0 && left.fetch_sub(1) > 0) throw std::runtime_error("chunk failed");
        };
        if (c.throws) {
            EXPECT_THROW(dispatch::stats_par_on(v, profile, level, &hook), std::runtime_error);
        } else {
            const auto s = dispatch::stats_par_on(v, profile, level, &hook);
            EXPECT_EQ(s.max, 5'000.0);
            EXPECT_EQ(s.count, v.size());
        }
        EXPECT_EQ(level.load(), c.level_after) << c.failures;
        EXPECT_EQ(last_chunk, 0);
    }

    int calls = 0;
    const dispatch::ChunkHook fail_once = [&](std::size_t chunk) {
        // The test on the chunk number comes first, so `calls` counts visits to chunk 0 alone, and
        // a final value of 1 shows there was no second attempt.
        if (chunk == 0 && calls++ == 0) throw std::runtime_error("chunk failed");
    };
    EXPECT_THROW(dispatch::std_dev_par_on(v, 0.0, profile, 0, &fail_once), std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST(StdDevPar, SmallCases) {
    EXPECT_EQ(dispatch::std_dev_par(std::vector<double>{}, 0.0), 0.0);
    EXPECT_EQ(dispatch::std_dev_par(std::vector<double>{7}, 1.0), 0.0);
    // The squared distances from 3 add up to 2 and are divided by n - 1 = 1, giving sqrt(2).
    // Dividing by n would give 1.
    EXPECT_DOUBLE_EQ(dispatch::std_dev_par(std::vector<double>{2, 4}, 3.0), std::sqrt(2.0));
    EXPECT_TRUE(std::isnan(dispatch::std_dev_par(std::vector<double>{2, NOT_A_NUMBER}, 3.0)));
    EXPECT_TRUE(std::isnan(dispatch::std_dev_par(std::vector<double>{2, 4}, NOT_A_NUMBER)));
}

struct MimeCase {
    std::string name;
    std::string mime;
};

class GuessMime : public ::testing::TestWithParam<MimeCase> {};

TEST_P(GuessMime, ByEnding) { EXPECT_EQ(dispatch::guess_mime(GetParam().name, "x/default"), GetParam().mime); }

// Case is ignored, the dot is required, and only the very end of the name counts, so a query
// string after .gif hides the type. Bytes outside ASCII before the ending do not disturb the
// match.
INSTANTIATE_TEST_SUITE_P(Table, GuessMime,
                         ::testing::Values(MimeCase{"PICTURE.SVG", "image/svg+xml"}, MimeCase{"a.tar.gz", "x/default"},
                                           MimeCase{"png", "x/default"}, MimeCase{"photo.jpeg", "image/jpeg"},
                                           MimeCase{"photo.Jpg", "image/jpeg"}, MimeCase{"photo.jpe", "x/default"},
                                           MimeCase{"anim.webp", "image/webp"}, MimeCase{"old.bmp", "x/default"},
                                           MimeCase{".png", "image/png"}, MimeCase{"http://h/a.gif", "image/gif"},
                                           MimeCase{"http://h/a.gif?x=1", "x/default"}, MimeCase{"", "x/default"},
                                           MimeCase{"\xC3\x89t\xC3\xA9.PNG", "image/png"}));

}  // namespace
