/*
 * Checks the worker pool: how a length is cut into chunks, that each element is visited once, how
 * exceptions travel, and sorting built on top of it. The callbacks may run on several threads at
 * once, so they write only to their own range or slot, or to atomics, and results are read after
 * the run has returned. The process-wide run counter tells pooled runs from those the caller does
 * alone. The last test forks after the pool has been used and repeats the work in the child, where
 * the pool's threads are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/minmax.h"
#include "core/worker_pool.h"

namespace worker_pool = tarn::core::worker_pool;

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

using Range = std::pair<std::size_t, std::size_t>;

struct CutCase {
    std::size_t n;
    std::size_t chunk_len;
    std::vector<Range> chunks;
};

class PoolCuts : public ::testing::TestWithParam<CutCase> {};

// Each chunk is reported once, under its own number, with its exact range.
TEST_P(PoolCuts, ConsecutiveChunksOfTheGivenLength) {
    const CutCase& c = GetParam();
    // This has to be an ASSERT: the vector below is sized from the expected list and then indexed
    // by chunk number.
    ASSERT_EQ(worker_pool::chunk_count(c.n, c.chunk_len), c.chunks.size());
    std::vector<Range> seen(c.chunks.size());
    std::atomic<int> calls{0};
    worker_pool::for_each_chunk(c.n, c.chunk_len, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        ++calls;
        // Inside the callback ASSERT leaves only the callback, which is enough to keep a wrong
        // number from writing outside the vector. The call counter catches a chunk reported twice.
        ASSERT_LT(chunk, seen.size());
        seen[chunk] = {begin, end};
    });
    EXPECT_EQ(calls.load(), static_cast<int>(c.chunks.size()));
    EXPECT_EQ(seen, c.chunks);
}

// Length 0 makes no chunk at all, while chunk length 0 means one chunk over everything. The last
// chunk takes what is left: 60,000 in steps of 12,500 ends with one of 10,000.
INSTANTIATE_TEST_SUITE_P(
    Table, PoolCuts,
    ::testing::Values(CutCase{0, 10, {}}, CutCase{10, 0, {{0, 10}}}, CutCase{10, 20, {{0, 10}}},
                      CutCase{10, 5, {{0, 5}, {5, 10}}}, CutCase{7, 3, {{0, 3}, {3, 6}, {6, 7}}},
                      CutCase{60'000,
                              12'500,
                              {{0, 12'500}, {12'500, 25'000}, {25'000, 37'500}, {37'500, 50'000}, {50'000, 60'000}}}));

TEST(WorkerPool, EveryElementOnceAndOnlyMultiChunkRunsUseThePool) {
    // Not a multiple of 1,000, so the run has 1,001 chunks and the last holds only 3 elements.
    const std::size_t n = 1'000'003;
    // Elements are int and not bool because vector<bool> packs its bits, and neighbouring chunks
    // would then write to the same byte.
    std::vector<int> hits(n, 0);
    const std::uint64_t before = worker_pool::parallel_runs();
    worker_pool::for_each_chunk(n, 1'000, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) ++hits[i];
    });
    EXPECT_EQ(worker_pool::parallel_runs(), before + 1);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), static_cast<std::ptrdiff_t>(n));

    worker_pool::for_each_chunk(n, n, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) ++hits[i];
    });
    EXPECT_EQ(worker_pool::parallel_runs(), before + 1);  // one chunk: the caller alone
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 2), static_cast<std::ptrdiff_t>(n));
    EXPECT_GE(worker_pool::worker_count(), 1u);
}

TEST(WorkerPool, ChunkExceptionReachesTheCallerAndThePoolStaysUsable) {
    for (std::size_t chunk_len : {std::size_t{100}, std::size_t{1'000}}) {  // eight chunks, then one
        try {
            worker_pool::for_each_chunk(800, chunk_len, [&](std::size_t chunk, std::size_t, std::size_t) {
                // Chunk 3 fails among its neighbours in the first round. In the second, chunk 0 is
                // the only one, so the exception comes from the path without the pool.
                if (chunk == (chunk_len == 100 ? 3u : 0u)) throw std::runtime_error("chunk failed");
            });
            ADD_FAILURE() << "no exception for chunk length " << chunk_len;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "chunk failed");
        }
    }
    // A full run after the failures must still cover all 800 elements, which shows that no failed
    // state was left behind.
    std::atomic<std::size_t> total{0};
    worker_pool::for_each_chunk(800, 100,
                                [&](std::size_t, std::size_t begin, std::size_t end) { total += end - begin; });
    EXPECT_EQ(total.load(), 800u);
}

// Kernels call kernels: a run started from inside a chunk, and runs started
// by several threads at once, all complete with the right sums.
TEST(WorkerPool, NestedAndConcurrentRuns) {
    auto sum_below = [](std::size_t n) {
        std::atomic<std::uint64_t> sum{0};
        worker_pool::for_each_chunk(n, 4'096, [&](std::size_t, std::size_t begin, std::size_t end) {
            std::uint64_t s = 0;
            for (std::size_t i = begin; i < end; ++i) s += i;
            // Each chunk sums into a local and touches the shared atomic once, not once per
            // element.
            sum += s;
        });
        return sum.load();
    };
    std::atomic<int> wrong{0};
    worker_pool::for_each_chunk(16, 1, [&](std::size_t chunk, std::size_t, std::size_t) {
        // Each outer chunk uses another length, so nested runs that mixed up their ranges would
        // give a wrong sum. At 10,000 and more the inner run has three chunks of up to 4,096.
        const std::size_t n = 10'000 + chunk;
        if (sum_below(n) != n * (n - 1) / 2) ++wrong;
    });
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                // The sum is 4,999,950,000, beyond 32 bits, so the ull suffix is needed to keep
                // the product from overflowing int.
                if (sum_below(100'000) != 100'000ull * 99'999 / 2) ++wrong;
            }
        });
    }
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Comparing doubles directly would treat -0.0 and 0.0 as equal and a NaN as unequal to itself; bit
// patterns avoid both.
std::vector<std::uint64_t> bits_of(const std::vector<double>& v) {
    std::vector<std::uint64_t> out;
    for (double x : v) out.push_back(std::bit_cast<std::uint64_t>(x));
    return out;
}

struct SortCase {
    std::vector<double> values;
    std::vector<double> sorted;
};

class PoolSort : public ::testing::TestWithParam<SortCase> {};

// Compared bit for bit, so -0/+0 and the NaN place count.
TEST_P(PoolSort, NumbersAscendingThenNaN) {
    std::vector<double> v = GetParam().values;
    worker_pool::sort(v);
    EXPECT_EQ(bits_of(v), bits_of(GetParam().sorted));
}

// Negative zeros go before positive ones even when the input mixes them. In the last row the NaN
// with the flipped sign enters first and must leave last, so NaNs are ordered by sign and not by
// arrival.
INSTANTIATE_TEST_SUITE_P(Table, PoolSort,
                         ::testing::Values(SortCase{{}, {}}, SortCase{{NOT_A_NUMBER}, {NOT_A_NUMBER}},
                                           SortCase{{3, NOT_A_NUMBER, -0.0, 0.0, -INFINITE, 1, INFINITE, 0.0, -0.0},
                                                    {-INFINITE, -0.0, -0.0, 0.0, 0.0, 1, 3, INFINITE, NOT_A_NUMBER}},
                                           SortCase{{-NOT_A_NUMBER, 2, NOT_A_NUMBER, -1},
                                                    {-1, 2, NOT_A_NUMBER, -NOT_A_NUMBER}}));

TEST(WorkerPool, LongSortAndStableOrder) {
    // A shuffled run of -50,000 .. 149,999 halves with NaNs among them.
    const std::size_t n = 200'000;
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = (static_cast<double>(i) - 100'000.0) * 0.5;
    // Overwrites positions 0, 7, .. 693 before shuffling. The fixed seed gives the same
    // arrangement on each run.
    for (std::size_t i = 0; i < 100; ++i) v[i * 7] = NOT_A_NUMBER;
    std::shuffle(v.begin(), v.end(), std::mt19937_64(7));
    const std::uint64_t before = worker_pool::parallel_runs();
    worker_pool::sort(v);
    EXPECT_EQ(worker_pool::parallel_runs(), before + 1);
    std::size_t bad = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (next < 700 && next % 7 == 0) ++next;  // the positions that became NaN
        // The n - 100 numbers come first and the NaNs fill the end. `next` walks the original
        // positions: it skips 0, so the first expected value is (1 - 100,000) * 0.5 = -49,999.5.
        const double want = i < n - 100 ? (static_cast<double>(next++) - 100'000.0) * 0.5 : NOT_A_NUMBER;
        if (std::bit_cast<std::uint64_t>(v[i]) != std::bit_cast<std::uint64_t>(want)) ++bad;
    }
    EXPECT_EQ(bad, 0u);

    EXPECT_EQ(worker_pool::sorted_order(std::vector<double>{2, 1, 2, NOT_A_NUMBER, 1, -0.0, 0.0}),
              (std::vector<std::size_t>{5, 6, 1, 4, 0, 2, 3}));
    // Seven keys over a long column: each key's positions come out in rising order.
    const std::size_t m = 100'003;
    std::vector<double> keys(m);
    // Keys fall as positions rise: i % 7 = 6 gives key 0. The expected order therefore starts with
    // 6, 13, 20 and so on, and the loop below counts k down from 6.
    for (std::size_t i = 0; i < m; ++i) keys[i] = static_cast<double>(6 - i % 7);
    std::vector<std::size_t> want;
    for (std::size_t k = 7; k-- > 0;) {
        for (std::size_t i = k; i < m; i += 7) want.push_back(i);
    }
    EXPECT_EQ(worker_pool::sorted_order(keys), want);
}

// The pool's threads do not survive fork. A child of a process whose pool ran
// must still finish every run, on its own thread, with the same answers.
TEST(WorkerPool, ForkedChildRunsWithoutThePoolThreads) {
    std::vector<double> column(60'000);
    for (std::size_t i = 0; i < column.size(); ++i) column[i] = static_cast<double>(i % 1'000);
    column[31'000] = -4.5;
    column[59'999] = 2'000.25;
    // A hundred chunks make the pool run before the fork; without that the child would not inherit
    // a used pool.
    worker_pool::for_each_chunk(1'000, 10, [](std::size_t, std::size_t, std::size_t) {});
    ASSERT_GT(worker_pool::parallel_runs(), 0u);

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child cannot report through the test framework of its parent, so each failed check
        // sets one bit of its exit code. It leaves by _exit, which skips exit handlers and does
        // not flush stdio buffers copied from the parent.
        int code = 0;
        const std::uint64_t runs = worker_pool::parallel_runs();
        const auto extent = tarn::simd_ops::find_minmax_on(column, 8);
        if (extent.min != -4.5 || extent.max != 2'000.25) code |= 1;
        std::atomic<std::size_t> covered{0};
        worker_pool::for_each_chunk(100'000, 1'000,
                                    [&](std::size_t, std::size_t b, std::size_t e) { covered += e - b; });
        if (covered != 100'000) code |= 2;
        std::vector<double> v(100'000);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(v.size() - i);
        worker_pool::sort(v);
        if (v.front() != 1 || v.back() != 100'000) code |= 4;
        // The counter was copied by the fork, so it must stay where it was: all of the child's
        // runs happen on its own thread, and the worker count says 1.
        if (worker_pool::parallel_runs() != runs || worker_pool::worker_count() != 1) code |= 8;
        ::_exit(code);
    }
    int status = 0;
    pid_t done = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG waitpid returns 0 while the child is still running. Polling against a deadline
    // turns a child stuck on missing threads into a failure instead of a hung test; on timeout it
    // is killed and then reaped.
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "forked child hung";
    }
    // The exit code has meaning only after a normal exit, so death by a signal must stop the test
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: extent, 2: chunks, 4: sort, 8: pool touched";
}

}  // namespace
