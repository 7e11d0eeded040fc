#include "kit/large_buffer.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tarn::kit {

namespace {

#if defined(__linux__)
// Gives `advice` for the whole `unit`-sized, `unit`-aligned blocks inside
// [data, data + bytes), if there are any; never for a byte outside the range.
void advise_whole_blocks(void* data, std::size_t bytes, std::uintptr_t unit, int advice) {
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (from + unit - 1) & ~(unit - 1);
    const std::uintptr_t end = (from + bytes) & ~(unit - 1);
    if (begin < end) (void)madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}
#endif

}  // namespace

void append_long_text(std::string& text, std::string_view piece) {
    const auto at = reinterpret_cast<std::uintptr_t>(piece.data());
    const auto own = reinterpret_cast<std::uintptr_t>(text.data());
    // A piece of the text itself, or one the streaming copy takes: as is.
    if ((at >= own && at <= own + text.capacity()) || piece.size() > COPY_IN_PIECES_UP_TO) {
        text.append(piece);
        return;
    }
    const std::size_t want = text.size() + piece.size();
    if (want > text.capacity()) text.reserve(std::max(want, 2 * text.capacity()));
    const std::uintptr_t gap = (reinterpret_cast<std::uintptr_t>(text.data() + text.size()) - at) & 63;
    if (gap == 0 || gap >= 32) {
        text.append(piece);
        return;
    }
    for (std::size_t from = 0; from < piece.size(); from += COPY_PIECE_BYTES)
        text.append(piece.substr(from, COPY_PIECE_BYTES));
}

void reserve_large(std::string& text, std::size_t bytes) {
    if (bytes <= text.capacity()) return;
    text.reserve(bytes);
    advise_huge_pages(text.data(), text.capacity());
}

UnwrittenDoubles large_unwritten(std::size_t count) {
    UnwrittenDoubles v;
    v.reserve(count);
    advise_huge_pages(v.data(), count * sizeof(double));
    v.resize(count);
    return v;
}

std::vector<double> large_filled(std::size_t count, double value) {
    std::vector<double> v;
    v.reserve(count);
    advise_huge_pages(v.data(), count * sizeof(double));
    v.resize(count, value);
    return v;
}

template <class Vector>
void SharedDoubles::adopt(std::shared_ptr<const Vector> owner) {
    if (!owner) return;
    size_ = owner->size();
    const double* first = owner->data();
    data_ = std::shared_ptr<const double>(std::move(owner), first);
}

SharedDoubles::SharedDoubles(std::vector<double> values) {
    adopt(std::make_shared<const std::vector<double>>(std::move(values)));
}

SharedDoubles::SharedDoubles(UnwrittenDoubles values) {
    adopt(std::make_shared<const UnwrittenDoubles>(std::move(values)));
}

SharedDoubles::SharedDoubles(std::shared_ptr<const std::vector<double>> values) { adopt(std::move(values)); }

void advise_huge_pages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes,
                       [[maybe_unused]] std::size_t from) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Advice only: where huge pages are off or run out, small pages serve.
    if (bytes >= from) advise_whole_blocks(data, bytes, std::uintptr_t{2} << 20, MADV_HUGEPAGE);
#endif
}

void small_pages_near_end([[maybe_unused]] std::string& text, [[maybe_unused]] std::size_t bytes_left) {
#if defined(__linux__) && defined(MADV_NOHUGEPAGE)
    if (text.capacity() < LARGE_BUFFER_BYTES) return;
    constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t{2} << 20;
    const auto base = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t written = base + text.size();
    const std::uintptr_t room_end = base + text.capacity();
    const std::uintptr_t expected_end = bytes_left < room_end - written ? written + bytes_left : room_end;
    // The huge page before the expected end's, for an end that comes sooner
    // than expected; past everything written, which may stand in huge pages.
    std::uintptr_t from = expected_end & ~(HUGE_PAGE - 1);
    from = std::max(from >= HUGE_PAGE ? from - HUGE_PAGE : 0, (written + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1));
    if (from < room_end) (void)madvise(reinterpret_cast<void*>(from), room_end - from, MADV_NOHUGEPAGE);
#endif
}

void release_pages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__)
    static const std::uintptr_t page = [] {
        const long size = sysconf(_SC_PAGESIZE);
        return size > 0 ? static_cast<std::uintptr_t>(size) : std::uintptr_t{4096};
    }();
    // The memory stays mapped and owned by the allocator; it reads as zero.
    advise_whole_blocks(data, bytes, page, MADV_DONTNEED);
#endif
}

void release_spare(void* data, std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20)) release_pages(data, bytes);
}

}  // namespace tarn::kit
