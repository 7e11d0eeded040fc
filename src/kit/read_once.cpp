#include "kit/read_once.h"

#include <algorithm>
#include <cstring>

namespace tarn::kit {

namespace {

constexpr std::size_t GIVE_BACK_STEP = std::size_t{256} << 10;
constexpr std::uintptr_t SMALL_PAGE = 4096;
// Within this many bytes of the end memory goes back a page at a time.
constexpr std::size_t FINE_NEAR_END = GIVE_BACK_STEP;

}  // namespace

void ReadOnceBuffer::passed(std::size_t bytes) {
    if (bytes > bytes_) bytes = bytes_;
    const std::size_t step = bytes_ - bytes <= FINE_NEAR_END ? SMALL_PAGE : GIVE_BACK_STEP;
    if (bytes < given_ + step && bytes < bytes_) return;
    // From the start of the page holding the first byte not given back: the
    // bytes of it before that byte were passed already.
    const auto start = reinterpret_cast<std::uintptr_t>(data_ + given_) & ~(SMALL_PAGE - 1);
    const auto first = std::max(start, reinterpret_cast<std::uintptr_t>(data_));
    const auto end = reinterpret_cast<std::uintptr_t>(data_ + bytes);
    if (end > first) release_pages(reinterpret_cast<void*>(first), end - first);
    given_ = bytes;
}

TextsReadOnce::TextsReadOnce(std::span<const std::string> texts) {
    std::size_t total = 0;
    for (const std::string& t : texts) total += t.size();
    bytes_.resize(total);
    ends_.resize(texts.size());
    char* to = reinterpret_cast<char*>(bytes_.data());
    std::size_t at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::memcpy(to + at, texts[i].data(), texts[i].size());
        at += texts[i].size();
        ends_[i] = at;
    }
    bytes_given_ = ReadOnceBuffer(bytes_.data(), bytes_.size());
    ends_given_ = ReadOnceBuffer(ends_.data(), ends_.size() * sizeof(std::size_t));
}

void TextsReadOnce::passed(std::size_t count) {
    if (count > ends_.size()) count = ends_.size();
    if (count == 0) return;
    bytes_given_.passed(ends_[count - 1]);
    // The end of text `count - 1` is still read by text `count`, unless that
    // was the last.
    ends_given_.passed((count == ends_.size() ? count : count - 1) * sizeof(std::size_t));
}

void give_back(std::vector<std::string>& texts) {
    texts.clear();
    const std::size_t bytes = texts.capacity() * sizeof(std::string);
    // Whoever takes the block next (the allocator keeps it for the next
    // list of its size) fills it a huge page at a time, not 4 KiB at a time.
    advise_huge_pages(texts.data(), bytes, WRITTEN_WHOLE_BYTES);
    release_pages(texts.data(), bytes);
    std::vector<std::string>().swap(texts);
}

}  // namespace tarn::kit
