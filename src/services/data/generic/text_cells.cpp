#include "services/data/generic/text_cells.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"

namespace tarn::generic {

namespace pool = core::worker_pool;

std::string& TextArena::room(std::size_t bytes) {
    if (!open_ || open_->capacity() - open_->size() < bytes) {
        const std::size_t last = open_ ? open_->capacity() : 128;
        open_ = std::make_shared<std::string>();
        open_->reserve(std::max(bytes, std::min<std::size_t>(last * 2, std::size_t{16} << 20)));
        blocks_.push_back(open_);
    }
    return *open_;
}

std::string_view TextArena::add(std::string_view text) {
    std::string& block = room(text.size());
    const std::size_t at = block.size();
    block.append(text);
    return {block.data() + at, text.size()};
}

void TextBuilder::reserve(std::size_t count, std::size_t bytes) {
    ends_.reserve(count);
    block_.reserve(bytes);
}

void TextBuilder::add(std::string_view text) {
    block_.append(text);
    ends_.push_back(block_.size());
}

TextCells TextBuilder::finish() && {
    auto block = std::make_shared<const std::string>(std::move(block_));
    TextCells out;
    out.cells.resize(ends_.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        out.cells[i] = std::string_view(block->data() + at, ends_[i] - at);
        at = ends_[i];
    }
    out.blocks.push_back(std::move(block));
    return out;
}

TextCells gather_texts(const TextCells& from, std::span<const std::size_t> positions, bool blank_missing) {
    TextCells out;
    const std::size_t n = positions.size();
    out.cells.reserve(n);
    kit::advise_huge_pages(out.cells.data(), n * sizeof(std::string_view));
    out.cells.resize(n);
    // Long gathers (the rows of a join) in pieces on the worker pool.
    const std::size_t len = std::max<std::size_t>(std::size_t{1} << 15, n / (pool::worker_count() * 4) + 1);
    // The lists' places are read once: a view written through them could
    // otherwise be taken to move them, and they would be read for every cell.
    std::string_view* const to = out.cells.data();
    const std::string_view* const cells = from.cells.data();
    const std::size_t* const at = positions.data();
    const auto gather = [=](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            const std::size_t p = at[i];
            to[i] = !blank_missing || p != NO_CELL ? cells[p] : std::string_view();
        }
    };
    if (n <= len) gather(0, 0, n);
    else pool::for_each_chunk(n, len, gather);
    out.blocks = from.blocks;
    return out;
}

namespace {

// Copies n bytes, sizeof(Word) to twice that many, as the two words at their
// ends (which overlap unless n is twice a word).
template <class Word>
[[gnu::always_inline]] inline void copy_by_ends(char* to, const char* from, std::size_t n) {
    Word head = 0, tail = 0;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// Copies n bytes that are most often a short text: up to 16 bytes without a
// call of its own.
[[gnu::always_inline]] inline void copy_text(char* to, const char* from, std::size_t n) {
    if (n > 16) std::memcpy(to, from, n);
    else if (n >= 8) copy_by_ends<std::uint64_t>(to, from, n);
    else if (n >= 4) copy_by_ends<std::uint32_t>(to, from, n);
    else
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

}  // namespace

TextCells compact_texts(TextViews texts) {
    // Each piece's texts go to its own stretch of the block, found from the
    // lengths of the pieces before it.
    constexpr std::size_t SERIAL_BELOW = 50'000;
    const std::size_t n = texts.size();
    const std::size_t workers = pool::worker_count();
    const std::size_t len = n < SERIAL_BELOW ? std::max<std::size_t>(n, 1)
                                             : std::max<std::size_t>(SERIAL_BELOW / 4, n / (workers * 4) + 1);
    const std::size_t pieces = pool::chunk_count(n, len);
    std::vector<std::size_t> starts(pieces + 1, 0);
    const auto run = [&](auto&& fn) {
        if (pieces == 1) fn(std::size_t{0}, std::size_t{0}, n);
        else if (pieces > 1) pool::for_each_chunk(n, len, fn);
    };
    run([&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t total = 0;
        for (std::size_t i = lo; i < hi; ++i) total += texts[i].size();
        starts[c + 1] = total;
    });
    for (std::size_t c = 0; c < pieces; ++c) starts[c + 1] += starts[c];
    // Left unwritten until the pieces copy into it: every byte is a text's.
    const std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(starts[pieces]);
    kit::advise_huge_pages(block.get(), starts[pieces], kit::WRITTEN_WHOLE_BYTES);
    run([&](std::size_t c, std::size_t lo, std::size_t hi) {
        char* at = block.get() + starts[c];
        for (std::size_t i = lo; i < hi; ++i) {
            const std::size_t size = texts[i].size();
            copy_text(at, texts[i].data(), size);
            texts[i] = std::string_view(at, size);
            at += size;
        }
    });
    TextCells out;
    out.cells = std::move(texts);
    out.blocks.push_back(block);
    return out;
}

}  // namespace tarn::generic
