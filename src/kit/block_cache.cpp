#include "kit/block_cache.h"

#include <pthread.h>

#include <new>
#include <system_error>
#include <thread>

namespace tarn::kit {

// After `fork` the child has none of the parent's threads, and a lock another
// thread held at that moment would stay locked forever. Every live cache is
// therefore locked around the fork and made whole again in the child, where
// its trimmer starts anew with the next kept block.
struct BlockCacheFork {
    static std::mutex& registry_lock() {
        static std::mutex* const lock = new std::mutex();  // never destroyed
        return *lock;
    }
    static BlockCache*& first() {
        static BlockCache* head = nullptr;
        return head;
    }
    static void prepare() noexcept {
        registry_lock().lock();
        for (BlockCache* c = first(); c != nullptr; c = c->next_live_) c->lock_.lock();
    }
    static void parent() noexcept {
        for (BlockCache* c = first(); c != nullptr; c = c->next_live_) c->lock_.unlock();
        registry_lock().unlock();
    }
    static void child() noexcept {
        for (BlockCache* c = first(); c != nullptr; c = c->next_live_) {
            // The locks were taken by this thread; the trimmer's wait state
            // belongs to a thread that no longer exists.
            new (&c->lock_) std::mutex();
            new (&c->wake_) std::condition_variable();
            c->trimmer_running_ = false;
            c->trimmer_idle_ = false;
        }
        new (&registry_lock()) std::mutex();
    }
    static void add(BlockCache* c) {
        static const int registered = pthread_atfork(&prepare, &parent, &child);
        (void)registered;
        std::lock_guard<std::mutex> hold(registry_lock());
        c->next_live_ = first();
        first() = c;
    }
    static void remove(BlockCache* c) {
        std::lock_guard<std::mutex> hold(registry_lock());
        for (BlockCache** at = &first(); *at != nullptr; at = &(*at)->next_live_) {
            if (*at == c) {
                *at = c->next_live_;
                return;
            }
        }
    }
};

BlockCache::BlockCache(BlockSource source, BlockCacheLimits limits) : source_(source), limits_(limits) {
    BlockCacheFork::add(this);
}

BlockCache::~BlockCache() {
    BlockCacheFork::remove(this);
    std::unique_lock<std::mutex> hold(lock_);
    stopping_ = true;
    wake_.notify_all();
    wake_.wait(hold, [&] { return !trimmer_running_; });
    hold.unlock();
    release_all();
}

void* BlockCache::take(std::size_t bytes, std::size_t alignment) noexcept {
    if (void* kept = take_kept(bytes, alignment)) return kept;
    if (void* fresh = source_.allocate(bytes, alignment)) return fresh;
    // Short of memory: what is kept goes back first.
    release_all();
    return source_.allocate(bytes, alignment);
}

void* BlockCache::take_kept(std::size_t bytes, std::size_t alignment) noexcept {
    std::lock_guard<std::mutex> hold(lock_);
    std::size_t best = count_;
    for (std::size_t i = 0; i < count_; ++i) {
        const Kept& k = kept_[i];
        if (k.size < bytes || k.size - bytes > bytes / 2) continue;
        if (reinterpret_cast<std::uintptr_t>(k.block) % alignment != 0) continue;
        if (best == count_ || k.size < kept_[best].size) best = i;
    }
    return best == count_ ? nullptr : remove_at(best);
}

void* BlockCache::remove_at(std::size_t i) noexcept {
    void* block = kept_[i].block;
    bytes_ -= kept_[i].size;
    kept_[i] = kept_[--count_];
    return block;
}

void BlockCache::give(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    Batch out{};
    std::size_t n = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (size > limits_.max_bytes || stopping_ || !start_trimmer()) {
            out[n++] = block;
        } else {
            // Room is made by releasing the blocks kept longest.
            while (count_ == MAX_KEPT || bytes_ + size > limits_.max_bytes) {
                std::size_t oldest = 0;
                for (std::size_t i = 1; i < count_; ++i) {
                    if (kept_[i].since < kept_[oldest].since) oldest = i;
                }
                out[n++] = remove_at(oldest);
            }
            kept_[count_++] = Kept{block, size, std::chrono::steady_clock::now()};
            bytes_ += size;
            // A trimmer already waiting for a kept block's time wakes by then
            // and finds this one, which is due later: only an idle one is woken.
            if (trimmer_idle_) wake_.notify_one();
        }
    }
    release_batch(out, n);
}

void BlockCache::release_all() noexcept {
    Batch out{};
    std::size_t n = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        while (count_ > 0) out[n++] = remove_at(count_ - 1);
    }
    release_batch(out, n);
}

bool BlockCache::try_release_all() noexcept {
    Batch out{};
    std::size_t n = 0;
    {
        std::unique_lock<std::mutex> hold(lock_, std::try_to_lock);
        if (!hold.owns_lock()) return false;
        while (count_ > 0) out[n++] = remove_at(count_ - 1);
    }
    release_batch(out, n);
    return n > 0;
}

std::size_t BlockCache::kept_bytes() const noexcept {
    std::lock_guard<std::mutex> hold(lock_);
    return bytes_;
}

std::size_t BlockCache::kept_blocks() const noexcept {
    std::lock_guard<std::mutex> hold(lock_);
    return count_;
}

bool BlockCache::start_trimmer() noexcept {
    if (trimmer_running_) return true;
    // Without a trimmer nothing would ever release a kept block, so none is
    // kept (a process out of threads just maps its blocks afresh).
    if (trimmer_failed_) return false;
    try {
        std::thread([this] { trim_until_stopped(); }).detach();
        trimmer_running_ = true;
    } catch (const std::system_error&) {
        trimmer_failed_ = true;
    } catch (const std::bad_alloc&) {
        // No memory for the thread's state now: this block is released, and
        // the next one tries again.
    }
    return trimmer_running_;
}

void BlockCache::trim_until_stopped() noexcept {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopping_) {
        if (count_ == 0) {
            trimmer_idle_ = true;
            wake_.wait(hold);
            trimmer_idle_ = false;
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        auto next = now + limits_.hold;
        Batch out{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < count_;) {
            const auto due = kept_[i].since + limits_.hold;
            if (due <= now) {
                out[n++] = remove_at(i);
            } else {
                if (due < next) next = due;
                ++i;
            }
        }
        if (n > 0) {
            hold.unlock();
            release_batch(out, n);
            hold.lock();
            continue;
        }
        wake_.wait_until(hold, next);
    }
    trimmer_running_ = false;
    wake_.notify_all();
}

void BlockCache::release_batch(const Batch& batch, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) source_.release(batch[i]);
}

}  // namespace tarn::kit
