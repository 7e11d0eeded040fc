// Buffers of tens or hundreds of megabytes (the page of a very large chart, a
// column of millions of values). Memory of that size is fresh from the system
// on its first use (the module's allocator keeps freed ones warm for the next
// use a little while, kit/block_cache.h), and touching it page by page (4 KiB
// at a time, one fault each) costs more than writing the text into it. These
// helpers let such a buffer take its memory in huge pages, give back what is
// no longer needed while the next copy is being filled, and leave a new
// column unwritten until the threads that compute it fill it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarn::kit {

// From this size on a buffer gets a mapping of its own from the allocator;
// below it huge pages are not asked for.
inline constexpr std::size_t LARGE_BUFFER_BYTES = std::size_t{32} << 20;

// Appends `piece` to `text`, as `text += piece` does. The C library copies a
// text of more than about 2 KiB with the processor's string-move instruction,
// which on some processors runs ten to twenty times slower when the target
// lies 1 to 31 bytes past the source's place in a 64-byte line (half of the
// places a page's next text may start at); such a copy is made here in
// pieces of COPY_PIECE_BYTES, which the C library copies with vector moves at
// the same speed wherever they lie. Above COPY_IN_PIECES_UP_TO the C library
// streams the copy past the caches, at full speed wherever it lies.
inline constexpr std::size_t COPY_PIECE_BYTES = 2048;
inline constexpr std::size_t COPY_IN_PIECES_UP_TO = std::size_t{512} << 10;
void append_long_text(std::string& text, std::string_view piece);
inline void append_text(std::string& text, std::string_view piece) {
    if (piece.size() <= COPY_PIECE_BYTES)
        text.append(piece);
    else
        append_long_text(text, piece);
}

// Reserves room for `bytes` in `text`; a large reservation is backed by huge
// pages where the system offers them. The contents are unchanged.
void reserve_large(std::string& text, std::size_t bytes);

// An allocator whose new elements are left unwritten (their default
// construction does nothing), so a large result is first touched where it is
// filled, by the threads that compute it, instead of once more by a zero fill
// on one thread. Plain values whose default constructor writes an empty one
// (a text view) are left unwritten too: they may be copied over as they lie.
template <class T>
struct UnwrittenAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnwrittenAllocator<U>;
    };
    UnwrittenAllocator() = default;
    template <class U>
    UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        if constexpr (!(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>))
            ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using UnwrittenDoubles = std::vector<double, UnwrittenAllocator<double>>;

// `count` doubles with unspecified values, for the caller to write every one;
// backed by huge pages like `large_filled`.
UnwrittenDoubles large_unwritten(std::size_t count);

// Read-only numbers shared by reference, whichever vector holds them: the
// columns of the frame and of the table keep their numbers this way, so a
// result built in an unwritten buffer is kept without a copy. Copies share
// the numbers; nobody writes them once shared.
class SharedDoubles {
public:
    SharedDoubles() = default;
    SharedDoubles(std::vector<double> values);  // NOLINT: a column is made from its numbers
    SharedDoubles(UnwrittenDoubles values);     // NOLINT
    SharedDoubles(std::shared_ptr<const std::vector<double>> values);  // NOLINT

    std::span<const double> span() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    double operator[](std::size_t i) const { return data_.get()[i]; }
    // True when both hold the very same numbers (not merely equal ones).
    bool same_as(const SharedDoubles& other) const { return data_ == other.data_ && size_ == other.size_; }

private:
    template <class Vector>
    void adopt(std::shared_ptr<const Vector> owner);

    // Points at the first number and keeps the vector that holds them alive.
    std::shared_ptr<const double> data_;
    std::size_t size_ = 0;
};

// `count` zeros (or `value`s); a large vector is backed by huge pages where
// the system offers them, so filling it takes a few faults instead of one per
// 4 KiB page (for 160 MB of matrix, the difference between milliseconds and a
// quarter of a second).
std::vector<double> large_filled(std::size_t count, double value = 0.0);

// Asks the system to back the whole huge pages inside [data, data + bytes)
// with huge pages when they are first touched. A hint: ignored where the
// system has none, and below `from` bytes (a buffer that is written whole at
// once, as the cells of a column read from a file, gains from a few
// megabytes on; one that may stay mostly untouched does not).
void advise_huge_pages(void* data, std::size_t bytes, std::size_t from = LARGE_BUFFER_BYTES);

// Where a large text reserved with huge pages is about `bytes_left` bytes
// from its end: the rest of its room, from the huge page before the one its
// end is expected in (never one written into already), takes small pages. A
// huge page is taken whole at its first touch, so the one a text ends in
// would hold up to 2 MiB the text never uses until the room is shrunk to the
// text; small pages for its last few megabytes cost a few hundred faults. A
// text that ends short of the expected end by less than a huge page still
// ends in small pages. Does nothing to a text below LARGE_BUFFER_BYTES of
// room.
void small_pages_near_end(std::string& text, std::size_t bytes_left);

// From this size on, a buffer written whole as soon as it is made takes huge
// pages (`advise_huge_pages(data, bytes, WRITTEN_WHOLE_BYTES)`).
inline constexpr std::size_t WRITTEN_WHOLE_BYTES = std::size_t{4} << 20;

// Gives the memory of the whole pages inside [data, data + bytes) back to the
// system; those bytes read as zero afterwards. Only for a large buffer the
// caller owns and whose contents there it no longer needs.
void release_pages(void* data, std::size_t bytes);

using UnwrittenBytes = std::vector<std::uint8_t, UnwrittenAllocator<std::uint8_t>>;

// Gives the memory of the whole pages inside [data, data + bytes) back to the
// system when they come to a megabyte or more (fewer are not worth a call to
// the system), as `release_pages` does.
void release_spare(void* data, std::size_t bytes);

// Keeps the first `count` cells of `v` where they lie and gives the memory of
// the whole pages past them back to the system: for a buffer sized for the
// most a pass could write, of which it wrote fewer.
template <class T>
void keep_first(std::vector<T, UnwrittenAllocator<T>>& v, std::size_t count) {
    if (count >= v.size()) return;
    release_spare(v.data() + count, (v.size() - count) * sizeof(T));
    v.resize(count);
}

}  // namespace tarn::kit
