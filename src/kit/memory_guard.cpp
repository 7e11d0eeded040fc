#include "kit/memory_guard.h"

#include <unistd.h>

#include <new>

namespace tarn::kit {

void require_memory(std::size_t count, std::size_t each) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, each, &bytes)) throw std::bad_alloc();
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && page_size > 0 && bytes / static_cast<std::size_t>(page_size) > static_cast<std::size_t>(pages))
        throw std::bad_alloc();
}

}  // namespace tarn::kit
