/*
 * Passes each request to give memory back to one process-wide callback, held in an atomic pointer
 * that stays null until one is registered.
 */
#include "kit/memory_return.h"

#include <atomic>
#include <malloc.h>

namespace tarn::kit {

namespace {
std::atomic<MemoryReturner> g_returner{nullptr};
}  // namespace

void set_memory_returner(MemoryReturner returner) noexcept { g_returner.store(returner, std::memory_order_release); }

void return_free_memory() noexcept {
    // Loaded once, so the pointer tested is the one called; acquire pairs with the setter's
    // release, making what the registering thread wrote before it visible here.
    if (MemoryReturner returner = g_returner.load(std::memory_order_acquire))
        returner(Returned::idle_pages_and_kept_blocks);
    ::malloc_trim(0);
}

void return_idle_pages() noexcept {
    if (MemoryReturner returner = g_returner.load(std::memory_order_acquire)) returner(Returned::idle_pages);
}

}  // namespace tarn::kit
