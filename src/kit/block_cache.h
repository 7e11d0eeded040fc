// Large blocks kept warm between uses. A column of a few million values is
// allocated by every operation that makes one and freed again when its result
// is dropped; each fresh block comes straight from the system, and every
// 4 KiB page of it costs a page fault and a zero fill in the kernel when it is
// first written, which for a simple column operation takes longer than the
// operation itself. A freed large block is kept here for a short while and
// handed to the next allocation of about its size with its pages still
// present, so a repeated operation takes no new page faults.
//
//   kit::BlockCache cache({allocate, release}, {.max_bytes = 1 << 30, .hold = std::chrono::seconds(1)});
//   void* p = cache.take(bytes, 16);   // a kept block when one fits, else a fresh one
//   ...
//   cache.give(p, usable_bytes);       // kept for reuse, or released
//
// Memory stays bounded: at most `max_bytes` are kept at once (the oldest block
// goes first when a new one would pass it, and a block larger than the whole
// bound is released at once), and a block nobody takes within `hold` is
// released by a thread of the cache's own, also when nothing else happens.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tarn::kit {

// Blocks above this size are worth keeping. The module's allocator maps a
// block of more than 16 MiB afresh for every allocation and unmaps it when it
// is freed; a smaller one of a megabyte or more that a worker thread
// allocated and another thread freed (a column built on the pool and dropped
// by the interpreter) is returned only when that worker allocates again, and
// comes back as fresh pages too.
inline constexpr std::size_t LARGE_BLOCK_BYTES = std::size_t{1} << 20;

// Where blocks come from and finally go.
struct BlockSource {
    // A block of at least `bytes` bytes aligned to `alignment`, or null.
    void* (*allocate)(std::size_t bytes, std::size_t alignment) noexcept;
    void (*release)(void* block) noexcept;
};

struct BlockCacheLimits {
    std::size_t max_bytes;           // most bytes kept at once
    std::chrono::milliseconds hold;  // a kept block unused this long is released
};

class BlockCache {
public:
    BlockCache(BlockSource source, BlockCacheLimits limits);
    // Releases every kept block. A cache serving operator new lives as long as
    // the process instead.
    ~BlockCache();
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;

    // A block of at least `bytes` bytes aligned to `alignment`: the smallest
    // kept block that fits with at most half of `bytes` to spare (an
    // allocator rounds a block of a megabyte up by as much, so the block of
    // the same request made before always fits), else a fresh one from the
    // source. Null only when the source has none even after every kept block
    // went back to it.
    void* take(std::size_t bytes, std::size_t alignment) noexcept;
    // Takes back a block of `size` usable bytes, from `take` or from the
    // source, to keep or to release.
    void give(void* block, std::size_t size) noexcept;
    // Releases every kept block now.
    void release_all() noexcept;
    // The same without waiting: false when the cache is busy (its lock is
    // held, by another thread or by this one inside the cache) or kept
    // nothing. For an allocator short of memory, which may be called from
    // inside the cache itself.
    bool try_release_all() noexcept;

    std::size_t kept_bytes() const noexcept;
    std::size_t kept_blocks() const noexcept;

private:
    struct Kept {
        void* block;
        std::size_t size;
        std::chrono::steady_clock::time_point since;
    };
    static constexpr std::size_t MAX_KEPT = 64;
    using Batch = std::array<void*, MAX_KEPT + 1>;

    void* take_kept(std::size_t bytes, std::size_t alignment) noexcept;
    // Removes entry i and returns its block; the caller holds the lock.
    void* remove_at(std::size_t i) noexcept;
    bool start_trimmer() noexcept;  // the caller holds the lock
    void trim_until_stopped() noexcept;
    void release_batch(const Batch& batch, std::size_t count) noexcept;

    friend struct BlockCacheFork;

    const BlockSource source_;
    const BlockCacheLimits limits_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::array<Kept, MAX_KEPT> kept_{};
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
    bool trimmer_running_ = false;
    bool trimmer_idle_ = false;  // waiting with nothing kept: a kept block wakes it
    bool trimmer_failed_ = false;
    bool stopping_ = false;
    BlockCache* next_live_ = nullptr;  // the process's live caches, for fork
};

}  // namespace tarn::kit
