#include "_py/page_str.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "_py/errors.h"
#include "kit/large_buffer.h"
#include "kit/text.h"

namespace tarn::py {

namespace {

// A large page goes over in pieces ending on multiples of this in its memory,
// so each piece given back is whole pages (whole huge pages where it has them).
constexpr std::uintptr_t RELEASE_BYTES = std::uintptr_t{2} << 20;
constexpr std::uintptr_t SMALL_PAGE = 4096;
// Copies the leading ASCII bytes of [from, from + bytes) to `to` in one pass,
// each block checked as it is stored; the bytes copied (all of them for an
// ASCII text, otherwise at most as many as come before the first byte above
// 0x7F). Bytes of the block holding that byte may be stored beyond the count.
std::size_t copy_ascii(char* to, const char* from, std::size_t bytes) {
    std::size_t done = 0;
#if defined(__SSE2__)
    for (; bytes - done >= 64; done += 64) {
        const auto* in = reinterpret_cast<const __m128i*>(from + done);
        auto* out = reinterpret_cast<__m128i*>(to + done);
        const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1);
        const __m128i c = _mm_loadu_si128(in + 2), d = _mm_loadu_si128(in + 3);
        _mm_storeu_si128(out, a);
        _mm_storeu_si128(out + 1, b);
        _mm_storeu_si128(out + 2, c);
        _mm_storeu_si128(out + 3, d);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) return done;
    }
#endif
    const std::size_t run = kit::ascii_run(std::string_view(from + done, bytes - done));
    std::memcpy(to + done, from + done, run);
    return done + run;
}

// A part of the builder's buffer already given back, and where the `str`
// holds a copy of it.
struct Released {
    char* from;
    std::size_t str_at;
    std::size_t bytes;
};

// The page copied into a `str` of one byte per character for as long as it is
// ASCII. `at` is where the copy stopped: the page size when it is all ASCII,
// otherwise a point at or before its first byte above 0x7F, every byte before
// it copied. A large page's own pieces are given back to the system as they
// are copied (`released`), so the page and its `str` are never both held
// whole.
struct AsciiCopy {
    PyObject* str = nullptr;
    std::size_t at = 0;
    std::vector<Released> released;
};

bool copy_piece(AsciiCopy& copy, std::string_view piece, bool give_back) {
    char* to = static_cast<char*>(PyUnicode_DATA(copy.str));
    std::size_t done = 0;
    while (done < piece.size()) {
        const char* from = piece.data() + done;
        std::size_t len = piece.size() - done;
        if (give_back) {
            const auto addr = reinterpret_cast<std::uintptr_t>(from);
            len = std::min<std::size_t>(len, RELEASE_BYTES - addr % RELEASE_BYTES);
        }
        const std::size_t copied = copy_ascii(to + copy.at, from, len);
        copy.at += copied;
        if (copied < len) return false;
        if (give_back) {
            char* part = const_cast<char*>(from);
            kit::release_pages(part, len);
            copy.released.push_back({part, copy.at - len, len});
        }
        done += len;
    }
    return true;
}

// The pieces of the page from byte `from` on, in order: `see(text)`.
template <class See>
void pieces_from(html::Page& page, std::size_t from, See&& see) {
    std::size_t offset = 0;
    page.pieces([&](std::string_view piece, bool) {
        const std::size_t skip = from > offset ? std::min(from - offset, piece.size()) : 0;
        offset += piece.size();
        if (skip < piece.size()) see(piece.substr(skip));
    });
}

// A character above ASCII: in which piece (counted as `pieces_from` hands
// them over), where and how many bytes long.
struct WideCharacter {
    std::size_t piece;
    std::size_t at;
    std::size_t bytes;
    char32_t code;
};
// A page's text holds a few such characters (a degree sign, a dash, a few
// names): up to this many are noted as they are counted, so that the text
// between them is copied without being read once more.
constexpr std::size_t NOTED_WIDE = 256;

// Adds the characters of `piece` to `count` and raises `largest` to the
// largest code point among them; `wide(at, bytes, code)` sees each one above
// ASCII. False at the first byte that starts no well-formed character.
template <class SeeWide>
bool count_in(std::string_view piece, std::size_t& count, char32_t& largest, SeeWide&& wide) {
    std::size_t pos = 0;
    while (pos < piece.size()) {
        const std::size_t run = kit::ascii_run(piece.substr(pos));
        count += run;
        pos += run;
        if (pos == piece.size()) break;
        const std::size_t at = pos;
        const char32_t c = kit::utf8_decode_next(piece, pos);
        if (c == kit::NOT_UTF8) return false;
        largest = std::max(largest, c);
        ++count;
        wide(at, pos - at, c);
    }
    return true;
}

// The characters from byte `from` on and the largest code point among them;
// false when the bytes there are not well-formed UTF-8 piece by piece. The
// characters above ASCII are noted in `wide` while there are at most
// NOTED_WIDE of them; `wide` is cleared and `all_noted` false when there are
// more.
bool count_characters(html::Page& page, std::size_t from, std::size_t& count, char32_t& largest,
                      std::vector<WideCharacter>& wide, bool& all_noted) {
    bool ok = true;
    all_noted = true;
    std::size_t ordinal = 0;
    pieces_from(page, from, [&](std::string_view piece) {
        if (!ok) return;
        ok = count_in(piece, count, largest, [&](std::size_t at, std::size_t bytes, char32_t c) {
            if (all_noted && wide.size() < NOTED_WIDE) {
                wide.push_back({ordinal, at, bytes, c});
            } else if (all_noted) {
                all_noted = false;
                wide.clear();
            }
        });
        ++ordinal;
    });
    return ok;
}

// ASCII bytes as characters of a `str` of `Unit`s: copied for one byte per
// character, else widened sixteen at a time where the processor has vector
// registers for it.
template <class Unit>
void widen_ascii(const char* from, std::size_t bytes, Unit* to) {
    if constexpr (sizeof(Unit) == 1) {
        std::memcpy(to, from, bytes);
    } else {
        std::size_t k = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; bytes - k >= 16; k += 16) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
            const __m128i low = _mm_unpacklo_epi8(in, zero);
            const __m128i high = _mm_unpackhi_epi8(in, zero);
            if constexpr (sizeof(Unit) == 2) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), low);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 8), high);
            } else {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_unpacklo_epi16(low, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 4), _mm_unpackhi_epi16(low, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 8), _mm_unpacklo_epi16(high, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 12), _mm_unpackhi_epi16(high, zero));
            }
        }
#endif
        for (; k < bytes; ++k) to[k] = static_cast<unsigned char>(from[k]);
    }
}

// Writes the characters of the page from byte `from` on at `to` (units of
// the `str`'s kind), where every character above ASCII there is noted in
// `wide`: the text between them is copied as it lies.
template <class Unit>
void widen_noted(html::Page& page, std::size_t from, Unit* to, const std::vector<WideCharacter>& wide) {
    std::size_t next = 0;
    std::size_t ordinal = 0;
    pieces_from(page, from, [&](std::string_view piece) {
        std::size_t pos = 0;
        for (; next < wide.size() && wide[next].piece == ordinal; ++next) {
            const WideCharacter& w = wide[next];
            widen_ascii(piece.data() + pos, w.at - pos, to);
            to += w.at - pos;
            *to++ = static_cast<Unit>(w.code);
            pos = w.at + w.bytes;
        }
        widen_ascii(piece.data() + pos, piece.size() - pos, to);
        to += piece.size() - pos;
        ++ordinal;
    });
}

// Writes the characters of well-formed UTF-8 `text` that start from byte
// `pos` up to `end` at `to` (units of the `str`'s kind), moving `to` past
// them; returns where the next character starts: `end`, or past it when the
// last one written runs over it.
template <class Unit>
std::size_t widen_characters(std::string_view text, std::size_t pos, std::size_t end, Unit*& to) {
    while (pos < end) {
        const std::size_t run = kit::ascii_run(text.substr(pos, end - pos));
        widen_ascii(text.data() + pos, run, to);
        to += run;
        pos += run;
        if (pos < end) *to++ = static_cast<Unit>(kit::utf8_decode_next(text, pos));
    }
    return pos;
}

// Writes the characters of the page from byte `from` on at `to` (units of
// the `str`'s kind); the bytes there were found well-formed.
template <class Unit>
void widen_from(html::Page& page, std::size_t from, Unit* to) {
    pieces_from(page, from, [&](std::string_view piece) { widen_characters(piece, 0, piece.size(), to); });
}

// `write(units)` with the characters of `str` as units of its kind.
template <class Write>
void write_units(PyObject* str, Write&& write) {
    void* data = PyUnicode_DATA(str);
    switch (PyUnicode_KIND(str)) {
        case PyUnicode_1BYTE_KIND:
            write(static_cast<Py_UCS1*>(data));
            break;
        case PyUnicode_2BYTE_KIND:
            write(static_cast<Py_UCS2*>(data));
            break;
        default:
            write(static_cast<Py_UCS4*>(data));
            break;
    }
}

// Writes the characters of well-formed UTF-8 `text` at `to` (units of the
// `str`'s kind), giving the text's memory back to the system behind the
// writer, a RELEASE_BYTES piece at a time: the text is not read again.
template <class Unit>
[[gnu::cold]] void widen_giving_back(char* text, std::size_t bytes, Unit* to) {
    const std::string_view all(text, bytes);
    const auto base = reinterpret_cast<std::uintptr_t>(text);
    std::size_t pos = 0;
    std::size_t kept_from = 0;  // bytes before it are given back, or lie in a page with bytes after it
    while (pos < bytes) {
        const std::uintptr_t boundary = ((base + pos) / RELEASE_BYTES + 1) * RELEASE_BYTES;
        pos = widen_characters(all, pos, std::min<std::size_t>(bytes, boundary - base), to);
        // Every byte before `pos` was read; the page holding it may hold more.
        kit::release_pages(text + kept_from, pos - kept_from);
        const std::uintptr_t page_start = (base + pos) & ~(SMALL_PAGE - 1);
        kept_from = page_start > base ? page_start - base : 0;
    }
}

// The `str` of a large page that is not all ASCII, decoded from `text` (its
// lent room), which is given back behind the decoder, so that the page and
// its `str` are never both held whole; `to_str`'s answer where the text is
// not well-formed UTF-8 (nothing is given back then).
[[gnu::cold]] PyObject* decode_giving_back(char* text, std::size_t bytes) {
    std::size_t count = 0;
    char32_t largest = 0x7F;
    if (!count_in(std::string_view(text, bytes), count, largest, [](std::size_t, std::size_t, char32_t) {}))
        return to_str(std::string_view(text, bytes));
    PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(count), static_cast<Py_UCS4>(largest));
    if (str == nullptr) return nullptr;
    kit::advise_huge_pages(PyUnicode_DATA(str), count * PyUnicode_KIND(str));
    write_units(str, [&](auto* units) { widen_giving_back(text, bytes, units); });
    return str;
}

// Writes the characters of the page at `data` (units of the `str`'s kind):
// the ASCII start from `copy`'s `str` when it holds it, else all of them from
// the page itself.
template <class Unit>
void write_characters(html::Page& page, const AsciiCopy& copy, void* data, const std::vector<WideCharacter>& wide,
                      bool all_noted) {
    Unit* to = static_cast<Unit*>(data);
    if (copy.str != nullptr) {
        widen_ascii(static_cast<const char*>(PyUnicode_DATA(copy.str)), copy.at, to);
    } else {
        // The start was found ASCII already: copied or widened as it lies.
        std::size_t left = copy.at;
        Unit* at = to;
        page.pieces([&](std::string_view piece, bool) {
            const std::size_t take = std::min(left, piece.size());
            widen_ascii(piece.data(), take, at);
            at += take;
            left -= take;
        });
    }
    if (all_noted) {
        widen_noted(page, copy.at, to + copy.at, wide);
    } else {
        widen_from(page, copy.at, to + copy.at);
    }
}

// The `str` of a page that is not all ASCII, decoded once: `copy` holds its
// ASCII start. Null without an exception when the page is not well-formed
// UTF-8 (the caller decodes it as a whole then), null with the exception set
// when the `str` cannot be made.
//
// Where no piece of the page was given back (every page below the large
// size), the page still holds its ASCII start: the ASCII `str` is let go
// before the wider one is made, so the two are never held together. Besides
// the memory, this keeps the C library's heap from growing by both on every
// such call and giving them back on every free (fresh pages, a fault each,
// on the next call).
PyObject* decode_rest(html::Page& page, AsciiCopy& copy, bool& malformed) {
    std::size_t count = copy.at;
    char32_t largest = 0x7F;
    std::vector<WideCharacter> wide;
    bool all_noted = false;
    try {
        if (!count_characters(page, copy.at, count, largest, wide, all_noted)) {
            malformed = true;
            return nullptr;
        }
    } catch (...) {
        PyErr_NoMemory();
        return nullptr;
    }
    if (copy.released.empty()) Py_CLEAR(copy.str);
    PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(count), static_cast<Py_UCS4>(largest));
    if (str == nullptr) return nullptr;
    write_units(str, [&](auto* units) {
        write_characters<std::remove_pointer_t<decltype(units)>>(page, copy, units, wide, all_noted);
    });
    return str;
}

PyObject* decode_finished(html::Page page) {
    try {
        return to_str(std::move(page).finish());
    } catch (...) {
        PyErr_NoMemory();
        return nullptr;
    }
}

}  // namespace

PyObject* page_to_str(std::string page) noexcept { return page_to_str(html::Page::of_text(std::move(page))); }

PyObject* page_to_str(html::Page page) noexcept {
    const std::size_t n = page.size();
    // Most pages are ASCII: their `str` holds the same bytes, one per
    // character, so it is made at its final size and filled by copying the
    // page's pieces, the builder's text and the steps' insertions, in order.
    AsciiCopy copy;
    copy.str = PyUnicode_New(static_cast<Py_ssize_t>(n), 127);
    if (copy.str == nullptr) return nullptr;
    const bool large = n >= kit::LARGE_BUFFER_BYTES;
    if (large) kit::advise_huge_pages(PyUnicode_DATA(copy.str), n);
    bool ascii = true;
    try {
        page.pieces([&](std::string_view piece, bool own) {
            if (ascii) ascii = copy_piece(copy, piece, own && large);
        });
    } catch (...) {
        Py_DECREF(copy.str);
        PyErr_NoMemory();
        return nullptr;
    }
    if (ascii) return copy.str;

    // Not ASCII after all: the rest is decoded once behind the ASCII start.
    bool malformed = false;
    PyObject* str = decode_rest(page, copy, malformed);
    if (str != nullptr || !malformed) {
        Py_XDECREF(copy.str);
        return str;
    }
    // Not well-formed UTF-8: put back what was given away (the ASCII `str`
    // holds it byte for byte) and decode the whole page, replacing what does
    // not read.
    const char* start = static_cast<const char*>(PyUnicode_DATA(copy.str));
    for (const Released& r : copy.released) std::memcpy(r.from, start + r.str_at, r.bytes);
    Py_DECREF(copy.str);
    return decode_finished(std::move(page));
}

namespace {

// Moves [from, from + bytes) to `to` (the two may overlap) sixty-four bytes
// at a time through registers, noting on the way whether every byte is
// ASCII, so a page moved into place is read once; whether they all were.
bool move_noting_ascii(char* to, const char* from, std::size_t bytes) {
    if (to == from) return kit::ascii_run(std::string_view(from, bytes)) == bytes;
    bool ascii = true;
#if defined(__SSE2__)
    __m128i high = _mm_setzero_si128();
    const auto block = [&](std::size_t at) {
        const auto* in = reinterpret_cast<const __m128i*>(from + at);
        auto* out = reinterpret_cast<__m128i*>(to + at);
        const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1);
        const __m128i c = _mm_loadu_si128(in + 2), d = _mm_loadu_si128(in + 3);
        high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
        _mm_storeu_si128(out, a);
        _mm_storeu_si128(out + 1, b);
        _mm_storeu_si128(out + 2, c);
        _mm_storeu_si128(out + 3, d);
    };
    // Towards the start from the first block on, towards the end from the
    // last one back: each block is read before anything is written over it.
    std::size_t done = 0;
    if (to < from) {
        for (; bytes - done >= 64; done += 64) block(done);
        const std::string_view rest(from + done, bytes - done);
        ascii = kit::ascii_run(rest) == rest.size();
        std::memmove(to + done, rest.data(), rest.size());
    } else {
        std::size_t left = bytes;
        for (; left >= 64; left -= 64) block(left - 64);
        ascii = kit::ascii_run(std::string_view(from, left)) == left;
        std::memmove(to, from, left);
    }
    return ascii && _mm_movemask_epi8(high) == 0;
#else
    ascii = kit::ascii_run(std::string_view(from, bytes)) == bytes;
    std::memmove(to, from, bytes);
    return ascii;
#endif
}

// The pieces of a page whose builder's text lies in `base`, moved into their
// places there (the steps' text written between them) when they fit in `room`
// bytes: the length of the page then (and `ascii` says whether it is), else
// npos with nothing moved. A piece of the builder's text moves towards the
// start where the steps before it replaced more bytes than they wrote, else
// towards the end: the first kind is moved from the first piece on, the
// second from the last one back, so no piece is written over before it is
// moved, and the steps' text is written last into the gaps left.
std::size_t place_in(html::Page& page, char* base, std::size_t room, bool& ascii) {
    struct Piece {
        std::string_view text;
        bool own;
        std::size_t at;  // its place in the page
    };
    std::vector<Piece> pieces;
    std::size_t total = 0;
    page.pieces([&](std::string_view piece, bool own) {
        if (piece.empty()) return;
        pieces.push_back({piece, own, total});
        total += piece.size();
    });
    if (total > room) return std::string::npos;
    ascii = true;
    for (const Piece& p : pieces)
        if (p.own && base + p.at <= p.text.data()) ascii &= move_noting_ascii(base + p.at, p.text.data(), p.text.size());
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p)
        if (p->own && base + p->at > p->text.data())
            ascii &= move_noting_ascii(base + p->at, p->text.data(), p->text.size());
    for (const Piece& p : pieces) {
        if (p.own) continue;
        ascii &= kit::ascii_run(p.text) == p.text.size();
        std::memcpy(base + p.at, p.text.data(), p.text.size());
    }
    return total;
}

}  // namespace

PageStrRoom::~PageStrRoom() {
    // A text holding the `str`'s memory still (none of the library's keeps a
    // page beyond its call) keeps the `str` too.
    if (str_ != nullptr && free()) Py_DECREF(str_);
}

void* PageStrRoom::provide(std::size_t bytes) noexcept {
    if (str_ != nullptr || bytes == 0 || !PyGILState_Check()) return nullptr;
    str_ = PyUnicode_New(static_cast<Py_ssize_t>(bytes - 1), 127);
    if (str_ == nullptr) {
        PyErr_Clear();  // the page is then written into a buffer of its own
        return nullptr;
    }
    void* data = PyUnicode_DATA(str_);
    kit::advise_huge_pages(data, bytes);
    return data;
}

PyObject* PageStrRoom::take(html::Page page) noexcept {
    if (str_ != nullptr && holds(page.buffer())) {
        char* base = static_cast<char*>(PyUnicode_DATA(str_));
        bool ascii = false;
        const std::size_t length = place_in(page, base, static_cast<std::size_t>(PyUnicode_GET_LENGTH(str_)), ascii);
        if (length != std::string::npos && !ascii) {
            // The page is whole in the room now, but wider than a byte a
            // character: decoded from there as `to_str` decodes a text, a
            // large one giving the room back behind the decoder (nothing
            // reads the room after it).
            if (length >= kit::LARGE_BUFFER_BYTES) return decode_giving_back(base, length);
            return to_str(std::string_view(base, length));
        }
        if (length != std::string::npos) {
            // The rest of the room goes back as the `str` shrinks to the page;
            // the page's buffer lets go of the memory on its way out.
            PyObject* str = std::exchange(str_, nullptr);
            if (PyUnicode_Resize(&str, static_cast<Py_ssize_t>(length)) != 0) return nullptr;
            return str;
        }
    }
    return page_to_str(std::move(page));
}

}  // namespace tarn::py
