// A finished page handed to Python as a `str`.
#pragma once

#include <string>

#include "_py/python.h"
#include "kit/page_room.h"
#include "services/plot/html/page.h"

namespace tarn::py {

// The `str` of `page`, exactly as `to_str` makes it (bytes that are not UTF-8
// become U+FFFD), made in one pass: the page is copied into a `str` of one
// byte per character for as long as it is ASCII, and from its first other
// character on decoded once, into a `str` as wide as its widest character.
// The page is consumed: a large page is handed over piece by piece, each
// piece given back to the system once copied, so the page and its `str` are
// never both held whole. Null with the exception set when the `str` cannot be
// made.
PyObject* page_to_str(std::string page) noexcept;

// The same for a page buffer: its text as built and the steps' insertions are
// written into the `str` in that pass, without finishing the page first.
PyObject* page_to_str(html::Page page) noexcept;

// The `str` a large page of the call is written into (kit/page_room.h): lent
// while the page is built, then taken as it lies, the steps' insertions moved
// into place, when the page is ASCII and fits it; else the page becomes a
// `str` as `page_to_str` makes it. Lives on the stack of a call that holds the
// interpreter lock, as long as the page it is lent to:
//
//   PageStrRoom room;
//   kit::PageRoomScope scope(&room);
//   return room.take(fn_registry::invoke(*entry, request));
class PageStrRoom final : public kit::PageRoom {
public:
    PageStrRoom() = default;
    ~PageStrRoom() override;
    void* provide(std::size_t bytes) noexcept override;
    // The page as a `str`; null with the exception set when none can be made.
    PyObject* take(html::Page page) noexcept;

private:
    PyObject* str_ = nullptr;
};

}  // namespace tarn::py
