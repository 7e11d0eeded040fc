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
#include <mimalloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <new>

#include "kit/block_cache.h"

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

kit::BlockCache& large_blocks() {
    // Never destroyed: blocks are freed until the very end of the process.
    static kit::BlockCache* const cache = new kit::BlockCache(
        {&allocate_block, &release_block}, {kept_bytes_bound(), std::chrono::milliseconds(1000)});
    return *cache;
}

bool is_large(std::size_t bytes) { return bytes > kit::LARGE_BLOCK_BYTES; }

void* new_large(std::size_t bytes, std::size_t alignment) {
    if (void* p = large_blocks().take(bytes, alignment)) return p;
    // Out of memory: mimalloc's own path asks the new handler and throws.
    return alignment <= PLAIN_ALIGNMENT ? mi_new(bytes) : mi_new_aligned(bytes, alignment);
}

void* new_large_nothrow(std::size_t bytes, std::size_t alignment) noexcept {
    return large_blocks().take(bytes, alignment);
}

void free_any(void* p) noexcept {
    if (p == nullptr) return;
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

void* operator new(std::size_t n) noexcept(false) { return is_large(n) ? new_large(n, PLAIN_ALIGNMENT) : mi_new(n); }
void* operator new[](std::size_t n) noexcept(false) { return is_large(n) ? new_large(n, PLAIN_ALIGNMENT) : mi_new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return is_large(n) ? new_large_nothrow(n, PLAIN_ALIGNMENT) : mi_new_nothrow(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return is_large(n) ? new_large_nothrow(n, PLAIN_ALIGNMENT) : mi_new_nothrow(n);
}
void* operator new(std::size_t n, std::align_val_t al) noexcept(false) {
    return is_large(n) ? new_large(n, as_size(al)) : mi_new_aligned(n, as_size(al));
}
void* operator new[](std::size_t n, std::align_val_t al) noexcept(false) {
    return is_large(n) ? new_large(n, as_size(al)) : mi_new_aligned(n, as_size(al));
}
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return is_large(n) ? new_large_nothrow(n, as_size(al)) : mi_new_aligned_nothrow(n, as_size(al));
}
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return is_large(n) ? new_large_nothrow(n, as_size(al)) : mi_new_aligned_nothrow(n, as_size(al));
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
