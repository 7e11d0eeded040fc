#include "kit/memory_guard.h"

#include <unistd.h>

#include <new>

namespace tarn::kit {

namespace {

// The machine's physical memory in pages of `page_size` bytes, or zero when
// the system does not say. Read once: the C library answers it by a system
// call each time, which a page of a few kilobytes built in microseconds would
// otherwise pay on every call.
struct PhysicalMemory {
    long pages;
    long page_size;
};

const PhysicalMemory& physical_memory() {
    static const PhysicalMemory memory{::sysconf(_SC_PHYS_PAGES), ::sysconf(_SC_PAGE_SIZE)};
    return memory;
}

}  // namespace

void require_memory(std::size_t count, std::size_t each) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, each, &bytes)) throw std::bad_alloc();
    const PhysicalMemory& memory = physical_memory();
    if (memory.pages > 0 && memory.page_size > 0 &&
        bytes / static_cast<std::size_t>(memory.page_size) > static_cast<std::size_t>(memory.pages))
        throw std::bad_alloc();
}

}  // namespace tarn::kit
