#include "_py/page_str.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "_py/errors.h"
#include "kit/large_buffer.h"
#include "kit/text.h"

namespace tarn::py {

namespace {

// The page goes over in pieces ending on multiples of this in its memory, so
// each piece given back is whole pages (whole huge pages where it has them).
constexpr std::uintptr_t RELEASE_BYTES = std::uintptr_t{2} << 20;
// Each piece is checked and copied in parts small enough to stay in the cache
// between the check and the copy, so the page is read from memory once.
constexpr std::size_t COPY_BYTES = 64 * 1024;

// Copies [from, from + bytes) to `to` when it is all ASCII; false (with part
// of it copied) otherwise.
bool copy_ascii(char* to, const char* from, std::size_t bytes) {
    for (std::size_t done = 0; done < bytes; done += COPY_BYTES) {
        const std::size_t len = std::min(COPY_BYTES, bytes - done);
        if (!kit::is_ascii(std::string_view(from + done, len))) return false;
        std::memcpy(to + done, from + done, len);
    }
    return true;
}

// A part of the builder's buffer already given back, and where the `str`
// holds a copy of it.
struct Released {
    char* from;
    std::size_t str_at;
    std::size_t bytes;
};

// Copies one piece of the page into the `str` at `*at`, giving the copied
// whole pages of an own piece back to the system. False when the piece is not
// all ASCII.
bool copy_piece(char* str, std::size_t& at, std::string_view piece, bool own, std::vector<Released>& released) {
    const char* from = piece.data();
    std::size_t done = 0;
    while (done < piece.size()) {
        const auto addr = reinterpret_cast<std::uintptr_t>(from + done);
        const std::size_t len = std::min<std::size_t>(piece.size() - done, RELEASE_BYTES - addr % RELEASE_BYTES);
        if (!copy_ascii(str + at, from + done, len)) return false;
        if (own) {
            char* part = const_cast<char*>(from + done);
            kit::release_pages(part, len);
            released.push_back({part, at, len});
        }
        at += len;
        done += len;
    }
    return true;
}

}  // namespace

PyObject* page_to_str(std::string page) noexcept { return page_to_str(html::Page::of_text(std::move(page))); }

PyObject* page_to_str(html::Page page) noexcept {
    const std::size_t n = page.size();
    if (n < kit::LARGE_BUFFER_BYTES) {
        try {
            return to_str(std::move(page).finish());
        } catch (...) {
            PyErr_NoMemory();
            return nullptr;
        }
    }

    // Most pages are ASCII: their `str` holds the same bytes, one per
    // character, so it is made at its final size and filled by copying.
    PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(n), 127);
    if (str == nullptr) return nullptr;
    char* to = static_cast<char*>(PyUnicode_DATA(str));
    kit::advise_huge_pages(to, n);
    std::size_t at = 0;
    bool ascii = true;
    std::vector<Released> released;
    try {
        page.pieces([&](std::string_view piece, bool own) {
            if (ascii) ascii = copy_piece(to, at, piece, own, released);
        });
    } catch (...) {
        ascii = false;
    }
    if (ascii) return str;
    // Not ASCII after all: put back what was given away (the `str` holds it
    // byte for byte) and decode the whole page as always.
    for (const Released& r : released) std::memcpy(r.from, to + r.str_at, r.bytes);
    Py_DECREF(str);
    try {
        return to_str(std::move(page).finish());
    } catch (...) {
        PyErr_NoMemory();
        return nullptr;
    }
}

}  // namespace tarn::py
