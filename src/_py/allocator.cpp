// The library's own operator new and delete go through mimalloc. The version
// script keeps these definitions inside the module, so the interpreter and
// other extensions keep their allocator.
//
// Blocks above `kit::LARGE_BLOCK_BYTES` would come back from mimalloc as
// fresh pages (see there), so each column of a few million values would take
// one page fault per 4 KiB page on every call that makes it. Such blocks go
// through `kit::BlockCache` instead: a freed one is kept a second and handed
// to the next allocation of about its size, its pages still present. At most
// an eighth of the machine's memory (and at most 2 GiB) is kept at once.
//
// Out of memory, the large blocks kept are given back first and the
// allocation tried again. Then operator new keeps the standard contract: it
// asks the new handler, if one is set, and tries again, else throws
// std::bad_alloc, which the binding layer turns into MemoryError and the C
// interface into its failure value. mimalloc's own throwing entry points
// (`mi_new` and its kin) are C and call abort() there instead, so they are
// not used.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mimalloc.h>
#include <new>
#include <unistd.h>

#include "kit/block_cache.h"
#include "kit/memory_return.h"
#include "kit/page_room.h"

namespace {

namespace kit = tarn::kit;

constexpr std::size_t PLAIN_ALIGNMENT = alignof(std::max_align_t);

void* allocate_block(std::size_t bytes, std::size_t alignment) noexcept {
    return alignment <= PLAIN_ALIGNMENT ? mi_malloc(bytes) : mi_malloc_aligned(bytes, alignment);
}

void release_block(void* block) noexcept { mi_free(block); }

std::size_t kept_bytes_bound() {
    constexpr std::size_t most = std::size_t{2} << 30;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_size <= 0) return most / 8;
    return std::min(most, static_cast<std::size_t>(pages) / 8 * static_cast<std::size_t>(page_size));
}

// Set once the cache exists; read where making it is no option (out of memory).
std::atomic<kit::BlockCache*> g_large_blocks{nullptr};

kit::BlockCache& large_blocks() {
    // Never destroyed: blocks are freed until the very end of the process.
    static kit::BlockCache* const cache = [] {
        auto* made = new kit::BlockCache({&allocate_block, &release_block},
                                         {kept_bytes_bound(), std::chrono::milliseconds(1000)});
        g_large_blocks.store(made, std::memory_order_release);
        return made;
    }();
    return *cache;
}

// Gives the kept large blocks back to the system; false when there were none
// (or the cache is busy this moment).
bool release_kept_blocks() noexcept {
    kit::BlockCache* cache = g_large_blocks.load(std::memory_order_acquire);
    return cache != nullptr && cache->try_release_all();
}

// The kept large blocks go back when asked, then the free pages of the
// calling thread's heap, those other threads freed into it included.
void return_memory(kit::Returned what) noexcept {
    if (what == kit::Returned::idle_pages_and_kept_blocks)
        if (kit::BlockCache* cache = g_large_blocks.load(std::memory_order_acquire)) cache->release_all();
    mi_collect(true);
}

const bool g_returner_set = (kit::set_memory_returner(&return_memory), true);
// A page lent room by its caller is written there (kit/page_room.h).
const bool g_lending_set = (kit::set_lending_allocator(), true);

bool is_large(std::size_t bytes) { return bytes > kit::LARGE_BLOCK_BYTES; }

// One try: a kept or fresh large block (the cache gives back what it keeps
// before it gives up), or a plain one from mimalloc; null when none is had.
void* try_allocate(std::size_t bytes, std::size_t alignment) noexcept {
    if (!is_large(bytes)) return allocate_block(bytes, alignment);
    if (alignment <= PLAIN_ALIGNMENT)
        if (void* lent = kit::take_lent(bytes)) return lent;
    return large_blocks().take(bytes, alignment);
}

void* allocate(std::size_t bytes, std::size_t alignment) {
    for (;;) {
        if (void* p = try_allocate(bytes, alignment)) return p;
        // The blocks kept for reuse hold address space a small block may need.
        if (release_kept_blocks()) continue;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();  // frees memory, or throws, or ends the process
    }
}

void* allocate_nothrow(std::size_t bytes, std::size_t alignment) noexcept {
    try {
        return allocate(bytes, alignment);
    } catch (...) {
        return nullptr;
    }
}

void free_any(void* p) noexcept {
    if (p == nullptr || kit::give_back_lent(p)) return;
    const std::size_t usable = mi_usable_size(p);
    if (is_large(usable)) {
        large_blocks().give(p, usable);
    } else {
        mi_free(p);
    }
}

void free_sized(void* p, std::size_t bytes) noexcept {
    // The usable size is at least the size asked for: a block asked for as
    // large always is, and one asked for as small is never kept.
    if (is_large(bytes)) {
        free_any(p);
    } else {
        mi_free_size(p, bytes);
    }
}

std::size_t as_size(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

void* operator new(std::size_t n) noexcept(false) { return allocate(n, PLAIN_ALIGNMENT); }
void* operator new[](std::size_t n) noexcept(false) { return allocate(n, PLAIN_ALIGNMENT); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate_nothrow(n, PLAIN_ALIGNMENT); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate_nothrow(n, PLAIN_ALIGNMENT); }
void* operator new(std::size_t n, std::align_val_t al) noexcept(false) { return allocate(n, as_size(al)); }
void* operator new[](std::size_t n, std::align_val_t al) noexcept(false) { return allocate(n, as_size(al)); }
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocate_nothrow(n, as_size(al));
}
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocate_nothrow(n, as_size(al));
}

void operator delete(void* p) noexcept { free_any(p); }
void operator delete[](void* p) noexcept { free_any(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free_any(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free_any(p); }
void operator delete(void* p, std::size_t n) noexcept { free_sized(p, n); }
void operator delete[](void* p, std::size_t n) noexcept { free_sized(p, n); }
void operator delete(void* p, std::align_val_t) noexcept { free_any(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free_any(p); }
void operator delete(void* p, std::size_t n, std::align_val_t) noexcept { free_sized(p, n); }
void operator delete[](void* p, std::size_t n, std::align_val_t) noexcept { free_sized(p, n); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { free_any(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { free_any(p); }
