#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "kit/block_cache.h"

namespace kit = tarn::kit;
using namespace std::chrono_literals;

namespace {

// A source that counts what it hands out and gets back.
std::atomic<long> made{0};
std::atomic<long> released{0};

void* counted_allocate(std::size_t bytes, std::size_t alignment) noexcept {
    made.fetch_add(1);
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void counted_release(void* block) noexcept {
    released.fetch_add(1);
    std::free(block);
}

constexpr kit::BlockSource COUNTED{&counted_allocate, &counted_release};
constexpr std::size_t MB = std::size_t{1} << 20;

class BlockCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        made = 0;
        released = 0;
    }
};

// Polls until `done` or a generous deadline (the trimmer runs on its own
// schedule on a busy machine).
template <class F>
bool eventually(F done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(10ms);
    return done();
}

struct ReuseCase {
    std::size_t kept;
    std::size_t asked;
    bool reused;
};

class BlockCacheReuse : public BlockCacheTest, public ::testing::WithParamInterface<ReuseCase> {};

// A kept block serves a request it fits with at most half to spare.
TEST_P(BlockCacheReuse, TakesAKeptBlockThatFits) {
    const ReuseCase c = GetParam();
    kit::BlockCache cache(COUNTED, {64 * MB, 60s});
    void* first = cache.take(c.kept, 16);
    cache.give(first, c.kept);
    void* second = cache.take(c.asked, 16);
    EXPECT_EQ(second == first, c.reused);
    EXPECT_EQ(made.load(), c.reused ? 1 : 2);
    EXPECT_EQ(cache.kept_blocks(), c.reused ? 0u : 1u);
    cache.give(second, c.asked);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockCacheReuse,
                         ::testing::Values(ReuseCase{20 * MB, 20 * MB, true},      // the same size
                                           ReuseCase{30 * MB, 20 * MB, true},      // half to spare
                                           ReuseCase{30 * MB + 1, 20 * MB, false},  // more than half
                                           ReuseCase{20 * MB, 20 * MB + 1, false}   // too small
                                           ));

TEST_F(BlockCacheTest, SmallestFittingBlockIsTakenAndAlignmentKept) {
    kit::BlockCache cache(COUNTED, {256 * MB, 60s});
    void* big = cache.take(28 * MB, 16);
    void* exact = cache.take(20 * MB, 16);
    cache.give(big, 28 * MB);
    cache.give(exact, 20 * MB);
    EXPECT_EQ(cache.take(20 * MB, 16), exact);
    EXPECT_EQ(cache.take(20 * MB, 16), big);
    cache.give(big, 28 * MB);
    void* aligned = cache.take(28 * MB, 8 * MB);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % (8 * MB), 0u);
    cache.give(aligned, 28 * MB);
    cache.give(exact, 20 * MB);
}

// At most `max_bytes` are kept: the block kept longest goes first, and a
// block larger than the whole bound is never kept.
TEST_F(BlockCacheTest, KeepsAtMostTheBoundOldestReleasedFirst) {
    kit::BlockCache cache(COUNTED, {50 * MB, 60s});
    void* a = cache.take(20 * MB, 16);
    void* b = cache.take(20 * MB, 16);
    void* c = cache.take(20 * MB, 16);
    void* huge = cache.take(51 * MB, 16);
    cache.give(a, 20 * MB);
    std::this_thread::sleep_for(2ms);
    cache.give(b, 20 * MB);
    EXPECT_EQ(cache.kept_bytes(), 40 * MB);
    cache.give(c, 20 * MB);  // over 50 MB: a goes
    EXPECT_EQ(cache.kept_bytes(), 40 * MB);
    EXPECT_EQ(released.load(), 1);
    cache.give(huge, 51 * MB);
    EXPECT_EQ(released.load(), 2);
    EXPECT_EQ(cache.kept_bytes(), 40 * MB);
    // b and c are what is left.
    void* x = cache.take(20 * MB, 16);
    void* y = cache.take(20 * MB, 16);
    EXPECT_TRUE((x == b && y == c) || (x == c && y == b));
    cache.give(x, 20 * MB);
    cache.give(y, 20 * MB);
}

// A block nobody takes goes back to the source after the hold time, with no
// further call into the cache.
TEST_F(BlockCacheTest, UnusedBlocksAreReleasedAfterTheHoldTime) {
    kit::BlockCache cache(COUNTED, {1024 * MB, 50ms});
    void* big = cache.take(400 * MB, 16);
    cache.give(big, 400 * MB);
    EXPECT_EQ(released.load(), 0);
    EXPECT_TRUE(eventually([&] { return released.load() == 1; }));
    EXPECT_EQ(cache.kept_bytes(), 0u);
    // The trimmer stays ready for the next one.
    cache.give(cache.take(20 * MB, 16), 20 * MB);
    EXPECT_TRUE(eventually([&] { return released.load() == 2; }));
    // A block kept while the trimmer waits for an earlier one's time is
    // released in its turn, also when the earlier one was taken back.
    void* a = cache.take(30 * MB, 16);
    void* b = cache.take(30 * MB, 16);
    cache.give(a, 30 * MB);
    std::this_thread::sleep_for(20ms);
    a = cache.take(30 * MB, 16);  // the kept one, unless its time has passed
    cache.give(b, 30 * MB);
    EXPECT_TRUE(eventually([&] { return cache.kept_bytes() == 0; }));
    cache.give(a, 30 * MB);
    EXPECT_TRUE(eventually([&] { return cache.kept_bytes() == 0; }));
}

// An allocator short of memory asks for the kept blocks back without waiting:
// it may be called from inside the cache, which then holds its own lock.
TEST_F(BlockCacheTest, TryReleaseAllGivesBackWhatIsKeptAndNeverWaits) {
    kit::BlockCache cache(COUNTED, {256 * MB, 60s});
    EXPECT_FALSE(cache.try_release_all());  // nothing kept
    for (std::size_t size : {2 * MB, 3 * MB}) cache.give(cache.take(size, 16), size);
    ASSERT_EQ(cache.kept_blocks(), 2u);
    EXPECT_TRUE(cache.try_release_all());
    EXPECT_EQ(cache.kept_blocks(), 0u);
    EXPECT_EQ(released.load(), 2);
    EXPECT_FALSE(cache.try_release_all());
}

TEST_F(BlockCacheTest, DestructionReleasesEverythingKept) {
    {
        kit::BlockCache cache(COUNTED, {256 * MB, 60s});
        void* a = cache.take(20 * MB, 16);
        void* b = cache.take(30 * MB, 16);
        cache.give(a, 20 * MB);
        cache.give(b, 30 * MB);
    }
    EXPECT_EQ(released.load(), made.load());
}

// Threads taking and giving at once: every block is either kept or released,
// never handed out twice.
TEST_F(BlockCacheTest, EightThreadsNeverShareABlock) {
    kit::BlockCache cache(COUNTED, {512 * MB, 60s});
    std::atomic<bool> shared{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const std::size_t bytes = (17 + (i + t) % 3) * MB;
                auto* p = static_cast<unsigned char*>(cache.take(bytes, 16));
                const auto mark = static_cast<unsigned char>(t + 1);
                p[0] = mark;
                p[bytes - 1] = mark;
                std::this_thread::yield();
                if (p[0] != mark || p[bytes - 1] != mark) shared = true;
                cache.give(p, bytes);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(shared.load());
    cache.release_all();
    EXPECT_EQ(released.load(), made.load());
}

// A child forked while the parent's trimmer waits keeps and releases blocks
// with a trimmer of its own.
TEST_F(BlockCacheTest, WorksInAForkedChild) {
    kit::BlockCache cache(COUNTED, {256 * MB, 50ms});
    cache.give(cache.take(20 * MB, 16), 20 * MB);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const long before = released.load();
        cache.give(cache.take(40 * MB, 16), 40 * MB);
        const bool ok = eventually([&] { return released.load() > before && cache.kept_blocks() == 0; });
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
