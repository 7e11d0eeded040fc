#include "core/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <numeric>
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_sort.h>
#include <oneapi/tbb/task_arena.h>
#include <unistd.h>

namespace tarn::core::worker_pool {
namespace {

// Shorter inputs are sorted on the calling thread: handing them out costs more
// than it saves.
constexpr std::size_t PARALLEL_SORT_FROM = std::size_t{1} << 15;

struct Pool {
    // Sized by the threading library to the processors this process may run on.
    // Its threads start with the first run, not here.
    tbb::task_arena arena;
    // The process whose run started the threads (0 until then). They exist in
    // that process only: a forked child inherits this number but not the threads.
    std::atomic<pid_t> started_in{0};
    std::atomic<std::uint64_t> runs{0};
};

Pool& pool() {
    // Never destroyed: a thread the interpreter does not join may still be in a
    // run while the process exits, and must not see the pool torn down under it.
    static Pool* const p = new Pool();
    return *p;
}

// True when a run may use the pool's threads in this process; the first such
// run claims the pool for the process it happens in.
bool usable_here(Pool& p) {
    const pid_t self = ::getpid();
    pid_t owner = p.started_in.load(std::memory_order_acquire);
    if (owner == 0 && p.started_in.compare_exchange_strong(owner, self, std::memory_order_acq_rel)) {
        return true;
    }
    return owner == self;  // a failed exchange left the current owner in `owner`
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

    Pool& p = pool();
    if (chunks == 1 || !usable_here(p)) {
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
