#include "kit/memory_return.h"

#include <atomic>
#include <malloc.h>

namespace tarn::kit {

namespace {
std::atomic<MemoryReturner> g_returner{nullptr};
}  // namespace

void set_memory_returner(MemoryReturner returner) noexcept { g_returner.store(returner, std::memory_order_release); }

void return_free_memory() noexcept {
    if (MemoryReturner returner = g_returner.load(std::memory_order_acquire)) returner();
    ::malloc_trim(0);
}

}  // namespace tarn::kit
