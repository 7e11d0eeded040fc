// Room for a large page where its caller will keep it. The binding layer
// hands a page to Python as a `str`; a page of hundreds of megabytes written
// into a buffer of its own and then copied into that `str` is held twice over
// for a moment, and its copy costs as much as writing a good part of it. A
// caller that can make the page's final home lends it instead, for the
// duration of the call: the page is then written there, and the caller takes
// it as it lies.
//
//   class StrRoom : public kit::PageRoom { void* provide(std::size_t bytes) noexcept override; };
//   StrRoom room;
//   kit::PageRoomScope scope(&room);    // this thread's large pages go there
//   std::string page;
//   kit::reserve_page(page, estimate);  // the builder: written into the room
//   ...
//   room.holds(page.data())             // whether the page still lies there
//
// The library's allocator hands the room's memory to the page's buffer and,
// when the buffer lets it go (the page outgrew it, or was dropped), only
// notes that: the memory stays the caller's. Without the library's allocator
// (the C++ tests) or without a room, `reserve_page` is `reserve_large`.
#pragma once

#include <cstddef>
#include <string>

namespace tarn::kit {

class PageRoom {
public:
    PageRoom() = default;
    PageRoom(const PageRoom&) = delete;
    PageRoom& operator=(const PageRoom&) = delete;
    // Ends the lending; memory a text still holds stays lent (its free is
    // only noted) and is the caller's to keep.
    virtual ~PageRoom();

    // Writable memory of at least `bytes` bytes, or null (the page is then
    // written into a buffer of its own). Asked for once per room.
    virtual void* provide(std::size_t bytes) noexcept = 0;

    // Whether a page buffer took the room's memory and holds it still at
    // `data`.
    bool holds(const void* data) const noexcept;
    // Whether the room's memory is the caller's again: never taken, or let
    // go by the buffer that took it.
    bool free() const noexcept;

private:
    friend void reserve_page(std::string& page, std::size_t bytes);
    int slot_ = -1;  // the lending, once memory was provided
    void* memory_ = nullptr;
};

// This thread's room for large pages while the scope lasts.
class PageRoomScope {
public:
    explicit PageRoomScope(PageRoom* room) noexcept;
    ~PageRoomScope();
    PageRoomScope(const PageRoomScope&) = delete;
    PageRoomScope& operator=(const PageRoomScope&) = delete;

private:
    PageRoom* outer_;
};

// `reserve_large` for the buffer of a page that is handed on whole: a large
// one is written into this thread's room when there is one.
void reserve_page(std::string& page, std::size_t bytes);

// ---- the allocator's side -------------------------------------------------
// Says that the library's allocator honours lending (set once, by it).
void set_lending_allocator() noexcept;
// The memory lent to this thread's next allocation, when it is lent for an
// allocation of exactly `bytes`; else null.
void* take_lent(std::size_t bytes) noexcept;
// Whether `block` is lent memory: its free is then noted, and nothing else
// is done with it.
bool give_back_lent(void* block) noexcept;

}  // namespace tarn::kit
