/*
 * Reads NumPy fixed-size text arrays straight from their buffers. `string_array` accepts an object
 * by type name, shape and format, and records where its elements lie and in which byte order.
 * `append_element_utf8` then relies on that record to decode one element at a time, so it must
 * only be given a `U` array.
 */
#include "_py/string_array.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "kit/text.h"

namespace tarn::py {

namespace {

// The element kind and size of a buffer format: an optional byte-order mark,
// a count and "w" (UCS-4) or "s" (bytes), as NumPy writes them ("7w", ">7w",
// "3s").
std::optional<StringArray> string_format(const Py_buffer& view) {
    const char* f = view.format;
    if (f == nullptr) return std::nullopt;
    bool swapped = false;
    switch (*f) {
    case '@':
    case '=': ++f; break;
    case '<':
        swapped = std::endian::native != std::endian::little;
        ++f;
        break;
    case '>':
    case '!':
        swapped = std::endian::native != std::endian::big;
        ++f;
        break;
    default: break;
    }
    std::size_t count = 0;
    bool digits = false;
    for (; *f >= '0' && *f <= '9'; ++f, digits = true) {
        // Tested before each multiplication, so neither the next digit nor the later `count * 4`
        // can overflow 64 bits.
        if (count > (static_cast<std::size_t>(1) << 40)) return std::nullopt;
        count = count * 10 + static_cast<std::size_t>(*f - '0');
    }
    // A bare "w" means one code point, whereas an explicit "0w" keeps its zero.
    if (!digits) count = 1;
    StringArray a;
    if (f[0] == 'w' && f[1] == '\0') {
        a.kind = swapped ? StringArray::Kind::Ucs4Swapped : StringArray::Kind::Ucs4;
        a.itemsize = count * 4;
    } else if (f[0] == 's' && f[1] == '\0') {
        a.kind = StringArray::Kind::Bytes;
        a.itemsize = count;
    } else {
        return std::nullopt;
    }
    // The format must agree with the buffer's own element size: "7w" needs 28 bytes.
    if (view.itemsize < 0 || static_cast<std::size_t>(view.itemsize) != a.itemsize) return std::nullopt;
    return a;
}

std::uint32_t code_point(const char* p, bool swapped) {
    std::uint32_t cp;
    std::memcpy(&cp, p, sizeof cp);
    return swapped ? __builtin_bswap32(cp) : cp;
}

}  // namespace

std::optional<StringArray> string_array(PyObject* o) {
    if (std::strcmp(Py_TYPE(o)->tp_name, "numpy.ndarray") != 0) return std::nullopt;
    Buffer view = buffer_of(o);
    if (!view || view->ndim != 1 || view->shape == nullptr || view->strides == nullptr) return std::nullopt;
    std::optional<StringArray> a = string_format(*view);
    if (!a) return std::nullopt;
    a->count = static_cast<std::size_t>(view->shape[0]);
    a->stride = view->strides[0];
    a->data = static_cast<const char*>(view->buf);
    // Moved last, because the fields above are read through `view`; `data` stays valid as long as
    // the result holds the buffer.
    a->view = std::move(view);
    return a;
}

bool append_element_utf8(const StringArray& a, std::size_t i, std::string& out) {
    const char* p = a.element(i);
    const bool swapped = a.kind == StringArray::Kind::Ucs4Swapped;
    // Only NULs at the end are cut: "a", NUL, "b", NUL keeps three code points, and an all-NUL
    // element appends nothing yet succeeds.
    std::size_t n = a.itemsize / 4;
    while (n > 0 && code_point(p + (n - 1) * 4, swapped) == 0) --n;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t cp = code_point(p + k * 4, swapped);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        // Rejected before encoding, though earlier code points are already in `out`.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        kit::utf8_append(out, static_cast<char32_t>(cp));
    }
    return true;
}

}  // namespace tarn::py
