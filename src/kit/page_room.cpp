#include "kit/page_room.h"

#include <array>
#include <atomic>

#include "kit/large_buffer.h"
#include "kit/memory_return.h"

namespace tarn::kit {

namespace {

// A lending: the memory, the size of the allocation it is for, and what
// became of it. Slots are taken and written by the lending thread; the free
// may come from any thread.
enum : int { EMPTY, OFFERED, TAKEN, LET_GO };
struct Lending {
    std::atomic<void*> memory{nullptr};
    std::size_t bytes = 0;
    std::atomic<int> state{EMPTY};
};

// At most this many lendings at once: one per thread inside a call that
// lends, and those the interpreter's lock keeps to one at a time but for
// calls that wait on the disk.
constexpr std::size_t SLOTS = 8;
std::array<Lending, SLOTS> g_lendings;
// Lendings not ended yet; a free tests this before it looks through them.
std::atomic<int> g_open{0};
std::atomic<bool> g_allocator_lends{false};

thread_local PageRoom* t_room = nullptr;
thread_local int t_offered = -1;  // the slot lent to this thread's next allocation

int open_slot(void* memory, std::size_t bytes) {
    for (std::size_t i = 0; i < SLOTS; ++i) {
        void* none = nullptr;
        if (g_lendings[i].memory.compare_exchange_strong(none, memory, std::memory_order_acq_rel)) {
            g_lendings[i].bytes = bytes;
            g_lendings[i].state.store(OFFERED, std::memory_order_release);
            g_open.fetch_add(1, std::memory_order_acq_rel);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void close_slot(int slot) {
    g_lendings[slot].state.store(EMPTY, std::memory_order_release);
    g_lendings[slot].memory.store(nullptr, std::memory_order_release);
    g_open.fetch_sub(1, std::memory_order_acq_rel);
}

}  // namespace

PageRoom::~PageRoom() {
    if (slot_ < 0) return;
    int state = g_lendings[slot_].state.load(std::memory_order_acquire);
    // Still held by a text: the slot stays, so that the text's free is only
    // noted (and ends the lending then).
    while (state == TAKEN) {
        if (g_lendings[slot_].state.compare_exchange_weak(state, LET_GO + 1, std::memory_order_acq_rel)) return;
    }
    close_slot(slot_);
}

bool PageRoom::holds(const void* data) const noexcept {
    return slot_ >= 0 && data == memory_ && g_lendings[slot_].state.load(std::memory_order_acquire) == TAKEN;
}

bool PageRoom::free() const noexcept {
    return slot_ < 0 || g_lendings[slot_].state.load(std::memory_order_acquire) != TAKEN;
}

PageRoomScope::PageRoomScope(PageRoom* room) noexcept : outer_(t_room) { t_room = room; }
PageRoomScope::~PageRoomScope() { t_room = outer_; }

void reserve_page(std::string& page, std::size_t bytes) {
    // A page this large is best written beside as little else as can be: the
    // heap's pages left free by earlier calls go back first (a few hundred
    // kilobytes, against the tens of megabytes or more of the page).
    if (bytes >= LARGE_BUFFER_BYTES && bytes > page.capacity()) return_idle_pages();
    PageRoom* room = t_room;
    if (room == nullptr || room->slot_ >= 0 || bytes < LARGE_BUFFER_BYTES || bytes <= page.capacity() ||
        !g_allocator_lends.load(std::memory_order_acquire)) {
        reserve_large(page, bytes);
        return;
    }
    void* memory = room->provide(bytes + 1);
    const int slot = memory != nullptr ? open_slot(memory, bytes + 1) : -1;
    if (slot < 0) {
        reserve_large(page, bytes);
        return;
    }
    room->slot_ = slot;
    room->memory_ = memory;
    t_offered = slot;
    try {
        page.reserve(bytes);
    } catch (...) {
        t_offered = -1;
        throw;
    }
    t_offered = -1;
    // Not taken (the text asked for another size): the memory is unused.
    int offered = OFFERED;
    g_lendings[slot].state.compare_exchange_strong(offered, LET_GO, std::memory_order_acq_rel);
}

void set_lending_allocator() noexcept { g_allocator_lends.store(true, std::memory_order_release); }

void* take_lent(std::size_t bytes) noexcept {
    const int slot = t_offered;
    if (slot < 0 || g_lendings[slot].bytes != bytes) return nullptr;
    t_offered = -1;
    g_lendings[slot].state.store(TAKEN, std::memory_order_release);
    return g_lendings[slot].memory.load(std::memory_order_acquire);
}

bool give_back_lent(void* block) noexcept {
    if (g_open.load(std::memory_order_acquire) == 0) return false;
    for (std::size_t i = 0; i < SLOTS; ++i) {
        if (g_lendings[i].memory.load(std::memory_order_acquire) != block) continue;
        int state = g_lendings[i].state.load(std::memory_order_acquire);
        if (state == LET_GO + 1) {
            close_slot(static_cast<int>(i));  // the room has ended: the lending ends with this free
        } else {
            g_lendings[i].state.compare_exchange_strong(state, LET_GO, std::memory_order_acq_rel);
        }
        return true;
    }
    return false;
}

}  // namespace tarn::kit
