// Writing marks in bulk. A chart of ten thousand bars or grid lines spends
// most of its time on small appends (a quote, an attribute name, a number),
// each one a call into std::string. Here a mark is written into a local buffer
// through a plain write position instead, and the buffer goes to the page in
// one append whenever it fills up:
//
//   char* at = w.room(LINE_BYTES);       // room for the whole mark
//   at = put(at, "<line x1=\"");
//   at = put_int(at, x);
//   ...
//   w.keep(at);                           // the mark is written
//   ...
//   w.flush();                            // all marks go to the page
//
// `room` must be asked for at least as many bytes as the mark can take: the
// literal text, at most INT_BYTES per integer, and the size of every text
// copied in. Numbers in other forms (two decimals, colours) and escaped texts
// are written by the shared kit into a text first and copied in with `put`.
//
// The marks reach the page with `flush`, which the writer's user calls when it
// is done and before appending to the page in any other way. (Marks still held
// when the writer is destroyed are dropped: a destructor that appends could
// only end the process if memory ran out, where an exception is caught.)
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "kit/int_text.h"
#include "kit/numfmt.h"

namespace tarn::common {

// Most bytes an integer takes in plain decimal: any 64-bit value with its sign.
inline constexpr std::size_t INT_BYTES = 20;

// Copies `text` to `at`; the position after it.
inline char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Plain decimal integer, as kit::put_int writes it.
inline char* put_int(char* at, std::int64_t v) { return kit::write_int(at, v); }
inline char* put_uint(char* at, std::uint64_t v) { return kit::write_uint(at, v); }

// An integer's plain decimal text, kept to be written many times: the marks
// of one chart share many numbers (the baseline, the bar width, a grid line's
// ends), and copying a text is cheaper than writing the number again. Worth it
// for numbers made ahead of the loop that repeats them: a text copied right
// after it was written makes the copy wait for those writes.
struct IntText {
    explicit IntText(std::int64_t v)
        : size(static_cast<std::size_t>(std::to_chars(digits, digits + INT_BYTES, v).ptr - digits)) {}

    char digits[INT_BYTES] = {};
    std::size_t size;
};

// Copies the text to `at`, which has room for INT_BYTES (as for put_int): all
// INT_BYTES are copied, a fixed-size copy being the fast one, and the position
// after the text is answered.
inline char* put(char* at, const IntText& text) {
    std::memcpy(at, text.digits, INT_BYTES);
    return at + text.size;
}

// A number's two-decimal text (kit::write_f2), kept to be written several
// times: a ribbon's outline passes each of its corners' coordinates twice, and
// the cells of a grid share their column's and their row's positions.
struct F2Text {
    F2Text() = default;
    explicit F2Text(double v) : size(static_cast<std::size_t>(kit::write_f2(digits, v) - digits)) {}

    char digits[kit::F2_BYTES] = {};
    std::size_t size = 0;
};

// Copies the text to `at`, which has room for F2_BYTES (as for kit::write_f2),
// in one fixed-size copy, and answers the position after the text. A text of
// up to eight bytes (any coordinate of a page) is copied as one word: right
// after it was written, that load is served from the write itself, where a
// wider one would wait for the write to reach the cache.
inline char* put(char* at, const F2Text& text) {
    if (text.size <= 8) {
        std::memcpy(at, text.digits, 8);
    } else {
        std::memcpy(at, text.digits, kit::F2_BYTES);
    }
    return at + text.size;
}

class MarkupWriter {
public:
    explicit MarkupWriter(std::string& page)
        : page_(page), buffer_(std::make_unique_for_overwrite<char[]>(BUFFER_BYTES)) {}
    MarkupWriter(const MarkupWriter&) = delete;
    MarkupWriter& operator=(const MarkupWriter&) = delete;

    // A write position with at least `bytes` bytes of room behind it.
    char* room(std::size_t bytes) {
        if (bytes > static_cast<std::size_t>(buffer_.get() + capacity_ - at_)) make_room(bytes);
        return at_;
    }

    // Keeps everything written up to `end`, a position inside the room asked for.
    void keep(char* end) { at_ = end; }

    // Hands the kept marks to the page.
    void flush();

private:
    static constexpr std::size_t BUFFER_BYTES = 16 * 1024;

    void make_room(std::size_t bytes);

    std::string& page_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = BUFFER_BYTES;
    char* at_ = buffer_.get();
};

}  // namespace tarn::common
