#include "core/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <numeric>
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_sort.h>
#include <oneapi/tbb/task_arena.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace tarn::core::worker_pool {
namespace {

// Shorter inputs are sorted on the calling thread: handing them out costs more
// than it saves.
constexpr std::size_t PARALLEL_SORT_FROM = std::size_t{1} << 15;

// Address space each new thread takes besides its stack: the C library gives a
// thread that allocates an arena of its own, reserved 64 MiB at a time.
constexpr std::size_t THREAD_ARENA_BYTES = std::size_t{64} << 20;
// Room kept for the threading library's own records as the threads start.
constexpr std::size_t SPARE_BYTES = std::size_t{64} << 20;
// How long the first run waits for every thread to join before it starts the
// real work anyway (a process the threading library gives fewer threads).
constexpr std::chrono::milliseconds START_WAIT{1000};

struct Pool {
    // Sized by the threading library to the processors this process may run on.
    // Its threads start with the first run, not here.
    tbb::task_arena arena;
    // The process whose run started the threads (0 until then). They exist in
    // that process only: a forked child inherits this number but not the threads.
    std::atomic<pid_t> started_in{0};
    std::atomic<std::uint64_t> runs{0};
    // Held while the threads start; a run that finds it taken goes on alone.
    std::mutex starting;
};

Pool& pool() {
    // Never destroyed: a thread the interpreter does not join may still be in a
    // run while the process exits, and must not see the pool torn down under it.
    static Pool* const p = new Pool();
    return *p;
}

// Whether `threads` new threads find address space for their stacks and
// arenas now. The space is mapped and given back at once, never touched: the
// stacks writable, so they count against the system's commit limit as the
// real ones will, the arenas inaccessible, as the C library reserves them.
bool room_for_threads(std::size_t threads) {
    if (threads == 0) return true;
    const std::size_t stack = tbb::global_control::active_value(tbb::global_control::thread_stack_size);
    const std::size_t stacks = threads * 2 * stack;
    const std::size_t rest = threads * THREAD_ARENA_BYTES + SPARE_BYTES;
    void* a = ::mmap(nullptr, stacks, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (a == MAP_FAILED) return false;
    void* b = ::mmap(nullptr, rest, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ::munmap(a, stacks);
    if (b == MAP_FAILED) return false;
    ::munmap(b, rest);
    return true;
}

// Starts every thread of the pool and waits until they have joined (or
// START_WAIT passed): one task per thread, each holding its thread until all
// have arrived, so the last ones must come from new threads.
void start_threads(Pool& p, std::size_t threads) {
    std::atomic<std::size_t> arrived{0};
    const auto give_up = std::chrono::steady_clock::now() + START_WAIT;
    p.arena.execute([&] {
        tbb::parallel_for(
            std::size_t{0}, threads,
            [&](std::size_t) {
                arrived.fetch_add(1, std::memory_order_relaxed);
                while (arrived.load(std::memory_order_relaxed) < threads && std::chrono::steady_clock::now() < give_up)
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
            },
            tbb::static_partitioner());
    });
}

// True when a run may use the pool's threads in this process. The threading
// library starts its threads from its own threads, where a failed start (no
// address space left for a stack, no thread to be had) ends the process; so
// the first run that may use them starts them all, before any real work and
// only when there is room for them, and claims the pool for its process. A run
// that finds no room goes on the calling thread, and a later run tries again.
bool usable_here(Pool& p) {
    const pid_t self = ::getpid();
    const pid_t owner = p.started_in.load(std::memory_order_acquire);
    if (owner != 0) return owner == self;
    // A forked child can find the lock held by a parent's thread that no
    // longer exists: it never waits for it.
    std::unique_lock<std::mutex> hold(p.starting, std::try_to_lock);
    if (!hold.owns_lock()) return false;
    if (p.started_in.load(std::memory_order_acquire) != 0) return p.started_in.load() == self;
    const int concurrency = p.arena.max_concurrency();
    const std::size_t threads = concurrency < 1 ? 1 : static_cast<std::size_t>(concurrency);
    if (!room_for_threads(threads - 1)) return false;
    start_threads(p, threads);
    p.started_in.store(self, std::memory_order_release);
    return true;
}

// A total order on doubles: numbers ascending with -0 before +0, then NaN,
// NaNs among themselves by their bits. No two different bit patterns tie.
std::uint64_t rank_key(double x) {
    if (std::isnan(x)) return ~std::uint64_t{0};
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

bool ranks_before(double a, double b) {
    const std::uint64_t ka = rank_key(a);
    const std::uint64_t kb = rank_key(b);
    if (ka != kb) return ka < kb;
    return std::bit_cast<std::uint64_t>(a) < std::bit_cast<std::uint64_t>(b);
}

}  // namespace

std::size_t worker_count() {
    Pool& p = pool();
    const pid_t owner = p.started_in.load(std::memory_order_acquire);
    if (owner != 0 && owner != ::getpid()) return 1;
    // Reading the concurrency does not start the threads.
    const int threads = p.arena.max_concurrency();
    return threads < 1 ? 1 : static_cast<std::size_t>(threads);
}

std::size_t chunk_count(std::size_t n, std::size_t chunk_len) {
    if (n == 0) return 0;
    if (chunk_len == 0 || chunk_len >= n) return 1;
    return n / chunk_len + (n % chunk_len != 0 ? 1 : 0);
}

void for_each_chunk(std::size_t n, std::size_t chunk_len, ChunkFn fn) {
    const std::size_t chunks = chunk_count(n, chunk_len);
    if (chunks == 0) return;
    if (chunks == 1) chunk_len = n;
    auto run = [&](std::size_t c) {
        const std::size_t begin = c * chunk_len;
        fn(c, begin, begin + std::min(chunk_len, n - begin));
    };

    // With one thread to run on (a process held to one core) the chunks go
    // on the calling thread: a hand-off to the pool would only add its cost.
    Pool& p = pool();
    if (chunks == 1 || worker_count() < 2 || !usable_here(p)) {
        for (std::size_t c = 0; c < chunks; ++c) run(c);
        return;
    }
    p.runs.fetch_add(1, std::memory_order_relaxed);

    // One hand-off per run: a task for each thread that can help (the calling
    // thread among them), and every task claims the next chunk number from one
    // counter until none is left. A thread that wakes late finds the chunks
    // taken and returns at once; nothing is queued or locked per chunk.
    // Exceptions are caught inside the chunk and thrown again by this function,
    // so they never travel through the threading library's own frames.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr first_failure;
    auto claim_chunks = [&] {
        for (;;) {
            const std::size_t c = next.fetch_add(1, std::memory_order_relaxed);
            if (c >= chunks || failed.load(std::memory_order_relaxed)) return;
            try {
                run(c);
            } catch (...) {
                if (!failed.exchange(true)) first_failure = std::current_exception();
                return;
            }
        }
    };
    const std::size_t takers = std::min(chunks, worker_count());
    p.arena.execute([&] {
        tbb::parallel_for(std::size_t{0}, takers, [&](std::size_t) { claim_chunks(); }, tbb::static_partitioner());
    });
    if (first_failure) std::rethrow_exception(first_failure);
}

void sort(std::span<double> values) {
    Pool& p = pool();
    if (values.size() < PARALLEL_SORT_FROM || !usable_here(p)) {
        std::sort(values.begin(), values.end(), ranks_before);
        return;
    }
    p.runs.fetch_add(1, std::memory_order_relaxed);
    p.arena.execute([&] { tbb::parallel_sort(values.begin(), values.end(), ranks_before); });
}

std::vector<std::size_t> sorted_order(std::span<const double> keys) {
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Ties (same bits) fall back to the position, which makes the order stable
    // and the result independent of how the sort was split.
    auto before = [keys](std::size_t a, std::size_t b) {
        if (std::bit_cast<std::uint64_t>(keys[a]) == std::bit_cast<std::uint64_t>(keys[b])) return a < b;
        return ranks_before(keys[a], keys[b]);
    };
    Pool& p = pool();
    if (order.size() < PARALLEL_SORT_FROM || !usable_here(p)) {
        std::sort(order.begin(), order.end(), before);
    } else {
        p.runs.fetch_add(1, std::memory_order_relaxed);
        p.arena.execute([&] { tbb::parallel_sort(order.begin(), order.end(), before); });
    }
    return order;
}

std::uint64_t parallel_runs() { return pool().runs.load(std::memory_order_relaxed); }

}  // namespace tarn::core::worker_pool
