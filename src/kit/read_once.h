// Lists a writer reads once, from first to last, to make something much
// larger of them (the bars of a page of a million labels). Held to the end,
// such a list stays resident beside everything made of it; read through these,
// its memory goes back to the system behind the reader, so the list and what
// is made of it are never both held whole.
//
//   kit::TextsReadOnce names(labels);        // the texts, back to back
//   labels = {};                             // the list itself let go
//   for (std::size_t i = 0; i < names.size(); ++i) {
//       write(names[i]);
//       names.passed(i + 1);                 // texts before i + 1 not read again
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/large_buffer.h"

namespace tarn::kit {

// Gives back the memory of a buffer as its reader passes it: `passed(bytes)`
// says the first `bytes` are not read again. Memory goes back in steps of a
// quarter of a megabyte or more (fewer are not worth a call to the system),
// and in the buffer's last such step a page at a time, so that hardly any of
// it is still held beside what was made of it when the reader ends; the bytes
// given back read as zero afterwards.
class ReadOnceBuffer {
public:
    ReadOnceBuffer() = default;
    ReadOnceBuffer(const void* data, std::size_t bytes) : data_(static_cast<const std::uint8_t*>(data)), bytes_(bytes) {}
    void passed(std::size_t bytes);

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t bytes_ = 0;
    std::size_t given_ = 0;  // bytes before this are given back, or lie in a page with bytes after it
};

// Texts read once in order, held back to back in one buffer of their own.
class TextsReadOnce {
public:
    explicit TextsReadOnce(std::span<const std::string> texts);

    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t from = i == 0 ? 0 : ends_[i - 1];
        return {reinterpret_cast<const char*>(bytes_.data()) + from, ends_[i] - from};
    }
    // Texts before `count` are not read again.
    void passed(std::size_t count);

private:
    UnwrittenBytes bytes_;
    std::vector<std::size_t, UnwrittenAllocator<std::size_t>> ends_;
    ReadOnceBuffer bytes_given_;
    ReadOnceBuffer ends_given_;
};

// Lets go of `texts` now and gives their memory back to the system, the
// buffer of the list included (the allocator would otherwise keep a large
// one warm for its next use).
void give_back(std::vector<std::string>& texts);

}  // namespace tarn::kit
