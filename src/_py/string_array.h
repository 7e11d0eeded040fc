// NumPy arrays of fixed-size texts read from their buffers: `U` elements
// (UCS-4 code points, either byte order) and `S` elements (bytes), one
// dimension, any stride. Nothing here makes a Python object per element: an
// element's text is decoded from its bytes, and a reader that needs what the
// interpreter makes of an element asks once per distinct run of bytes.
// Nothing here raises.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "_py/buffer.h"
#include "_py/python.h"

namespace tarn::py {

struct StringArray {
    enum class Kind : std::uint8_t { Ucs4, Ucs4Swapped, Bytes };
    Kind kind = Kind::Bytes;
    std::size_t count = 0;
    std::size_t itemsize = 0;  // bytes per element
    Py_ssize_t stride = 0;
    const char* data = nullptr;
    Buffer view;  // keeps the array alive

    const char* element(std::size_t i) const { return data + static_cast<Py_ssize_t>(i) * stride; }
    bool is_text() const { return kind != Kind::Bytes; }
};

// A one-dimensional NumPy array of the plain array type whose elements are
// `U` or `S`, or nothing.
std::optional<StringArray> string_array(PyObject* o);

// Appends the UTF-8 form of element `i` of a `U` array, as the element's text
// object holds it: the code points without the trailing NULs, which NumPy
// drops. False when the element holds a code point no text encodes as UTF-8
// (a lone surrogate, or beyond U+10FFFF); `out` is then unspecified.
bool append_element_utf8(const StringArray& a, std::size_t i, std::string& out);

// Whether two elements of `size` bytes hold the same bytes: a few words
// compared in line (elements are short texts), the library for long ones.
inline bool same_bytes(const char* a, const char* b, std::size_t size) {
    if (size > 64) return std::memcmp(a, b, size) == 0;
    std::size_t k = 0;
    for (; k + 8 <= size; k += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        if (x != y) return false;
    }
    for (; k < size; ++k)
        if (a[k] != b[k]) return false;
    return true;
}

// The last few distinct elements met, by their bytes, each with the position
// where it was first met: an element equal to a recent one is read once.
class RecentElements {
public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    explicit RecentElements(const StringArray& a) : array_(a) {}

    // Where an element with the bytes of element `i` was first met, or NONE.
    std::size_t find(std::size_t i) const {
        const char* bytes = array_.element(i);
        for (std::size_t k = 0, slot = latest_; k < used_; ++k, slot = (slot + SLOTS - 1) % SLOTS)
            if (same_bytes(array_.element(at_[slot]), bytes, array_.itemsize)) return at_[slot];
        return NONE;
    }
    void add(std::size_t i) {
        latest_ = (latest_ + 1) % SLOTS;
        at_[latest_] = i;
        if (used_ < SLOTS) ++used_;
    }

private:
    static constexpr std::size_t SLOTS = 8;
    const StringArray& array_;
    std::array<std::size_t, SLOTS> at_{};
    std::size_t latest_ = 0;
    std::size_t used_ = 0;
};

// Arrays whose first this many elements never repeat are taken for arrays of
// distinct elements: the rest is read without looking elements up.
inline constexpr std::size_t DISTINCT_ELEMENTS_AFTER = 64;

// Walks the elements `begin` to `end` in order: `repeat(i, j)` for an element
// whose bytes are those of the recent element j, `fresh(i)` for any other,
// which answers false to stop the walk (the walk then answers false).
template <class Repeat, class Fresh>
bool for_each_element(const StringArray& a, std::size_t begin, std::size_t end, Repeat&& repeat, Fresh&& fresh) {
    RecentElements recent(a);
    // Where the bytes of the element before were first met: a run of one
    // element is found by comparing neighbours.
    std::size_t before = RecentElements::NONE;
    bool repeated = false;
    std::size_t i = begin;
    for (; i < end && (repeated || i - begin < DISTINCT_ELEMENTS_AFTER); ++i) {
        if (before != RecentElements::NONE && same_bytes(a.element(i - 1), a.element(i), a.itemsize)) {
            repeat(i, before);
            repeated = true;
            continue;
        }
        if (const std::size_t j = recent.find(i); j != RecentElements::NONE) {
            repeat(i, j);
            repeated = true;
            before = j;
            continue;
        }
        if (!fresh(i)) return false;
        recent.add(i);
        before = i;
    }
    for (; i < end; ++i)
        if (!fresh(i)) return false;
    return true;
}

// The same over every element.
template <class Repeat, class Fresh>
bool for_each_element(const StringArray& a, Repeat&& repeat, Fresh&& fresh) {
    return for_each_element(a, 0, a.count, std::forward<Repeat>(repeat), std::forward<Fresh>(fresh));
}

}  // namespace tarn::py
