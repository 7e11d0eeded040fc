#include "_py/page_str.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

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

}  // namespace

PyObject* page_to_str(std::string page) noexcept {
    const std::size_t n = page.size();
    if (n < kit::LARGE_BUFFER_BYTES) return to_str(page);

    // Most pages are ASCII: their `str` holds the same bytes, one per
    // character, so it is made at its final size and filled by copying.
    PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(n), 127);
    if (str == nullptr) return nullptr;
    char* to = static_cast<char*>(PyUnicode_DATA(str));
    kit::advise_huge_pages(to, n);
    char* from = page.data();
    std::size_t done = 0;
    while (done < n) {
        const auto at = reinterpret_cast<std::uintptr_t>(from + done);
        const std::size_t len = std::min<std::size_t>(n - done, RELEASE_BYTES - at % RELEASE_BYTES);
        if (!copy_ascii(to + done, from + done, len)) {
            // Not ASCII after all: put back what was given away (the `str`
            // holds it byte for byte) and decode the whole page as always.
            std::memcpy(from, to, done);
            Py_DECREF(str);
            return to_str(page);
        }
        kit::release_pages(from + done, len);
        done += len;
    }
    return str;
}

}  // namespace tarn::py
