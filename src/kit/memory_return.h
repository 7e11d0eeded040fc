// Giving free memory back to the system when a caller knows a large use has
// ended (a web session that held megabytes has closed). The module's
// allocator keeps freed memory for reuse: large blocks for a second in its
// block cache (kit/block_cache.h), and pages freed by another thread than the
// one that took them until that thread allocates again, which an idle server
// thread may never do. Until then the memory stays counted in the process's
// resident size.
//
//   kit::return_free_memory();   // on each thread that may own such pages
//   kit::return_idle_pages();    // before a page of hundreds of megabytes
//
// The allocator registers how it gives memory back; without one (the C++
// tests) only the C library's heap is trimmed.
#pragma once

namespace tarn::kit {

// What the allocator is asked to give back: the free pages of the calling
// thread's heap alone, or those and the large blocks kept for reuse.
enum class Returned { idle_pages, idle_pages_and_kept_blocks };
using MemoryReturner = void (*)(Returned what) noexcept;

// Registers the allocator's way of giving back what it keeps free.
void set_memory_returner(MemoryReturner returner) noexcept;

// Gives back the large blocks kept for reuse and the free pages the calling
// thread owns, and trims the C library's heap.
void return_free_memory() noexcept;

// Gives back the free pages the calling thread's heap holds, and nothing
// else: asked before a buffer of tens of megabytes is written, so that what
// earlier calls left free is not held beside it. The large blocks kept warm
// stay kept, for the next call of the same size.
void return_idle_pages() noexcept;

}  // namespace tarn::kit
