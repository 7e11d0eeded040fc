#include "kit/large_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tarn::kit {

namespace {

// The span of whole `unit`-sized, `unit`-aligned blocks inside
// [data, data + bytes); empty when there is none.
struct Span {
    void* begin;
    std::size_t bytes;
};

Span whole_blocks(void* data, std::size_t bytes, std::uintptr_t unit) {
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (from + unit - 1) & ~(unit - 1);
    const std::uintptr_t end = (from + bytes) & ~(unit - 1);
    if (begin >= end) return {nullptr, 0};
    return {reinterpret_cast<void*>(begin), end - begin};
}

}  // namespace

void reserve_large(std::string& text, std::size_t bytes) {
    if (bytes <= text.capacity()) return;
    text.reserve(bytes);
    advise_huge_pages(text.data(), text.capacity());
}

void advise_huge_pages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < kLargeBufferBytes) return;
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const Span s = whole_blocks(data, bytes, kHugePage);
    // Advice only: where huge pages are off or run out, small pages serve.
    if (s.bytes != 0) (void)madvise(s.begin, s.bytes, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void release_pages(void* data, std::size_t bytes) {
#if defined(__linux__)
    static const std::uintptr_t page = [] {
        const long size = sysconf(_SC_PAGESIZE);
        return size > 0 ? static_cast<std::uintptr_t>(size) : std::uintptr_t{4096};
    }();
    const Span s = whole_blocks(data, bytes, page);
    // The memory stays mapped and owned by the allocator; it reads as zero.
    if (s.bytes != 0) (void)madvise(s.begin, s.bytes, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace tarn::kit
