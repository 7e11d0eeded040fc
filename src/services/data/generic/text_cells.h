// The texts of one column, as `Table` and `TarnDFrame` keep them: one view per
// cell into shared immutable blocks of bytes. A column holds a reference to
// every block its views point into, so gathering, filtering or sharing cells
// copies views, never text bytes, and no cell owns an allocation of its own.
//
//   TextBuilder b;
//   b.add("x"); b.add("");
//   TextCells cells = std::move(b).finish();   // 2 views into one block
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/large_buffer.h"

namespace tarn::generic {

// Keeps bytes alive: a block of texts, or whatever holds the bytes of a file
// that views point into.
using Block = std::shared_ptr<const void>;

// A column's views, left unwritten when the list grows: whoever sizes it
// writes every view (a gather or a filter on the worker pool), so no zero fill
// on one thread comes first.
using TextViews = std::vector<std::string_view, kit::UnwrittenAllocator<std::string_view>>;

struct TextCells {
    TextViews cells;
    std::vector<Block> blocks;
};

// Copies texts into blocks that never move, so a view of a text is valid at
// once: blocks double in size (up to 16 MiB, or the text's own size).
class TextArena {
public:
    std::string_view add(std::string_view text);
    // A text of at most `most` bytes that write(at) puts at `at`, returning
    // its end: written in place, no copy of it made first.
    template <class Write>
    std::string_view add_written(std::size_t most, Write&& write) {
        std::string& block = room(most);
        const std::size_t at = block.size();
        block.resize(at + most);  // inside the block's capacity: nothing moves
        const char* const end = write(block.data() + at);
        block.resize(static_cast<std::size_t>(end - block.data()));
        return {block.data() + at, block.size() - at};
    }
    // The blocks written so far (the views point into them).
    const std::vector<std::shared_ptr<const std::string>>& blocks() const { return blocks_; }

private:
    // The open block, with room for `bytes` more.
    std::string& room(std::size_t bytes);

    std::vector<std::shared_ptr<const std::string>> blocks_;
    std::shared_ptr<std::string> open_;
};

// Collects texts back to back in one block; the views are made once the
// block stops growing.
class TextBuilder {
public:
    void reserve(std::size_t count, std::size_t bytes);
    void add(std::string_view text);
    // One more text, which `write(block)` appends to the block itself: no
    // copy of it made first.
    template <class Write>
    void add_written(Write&& write) {
        write(block_);
        ends_.push_back(block_.size());
    }
    std::size_t size() const { return ends_.size(); }
    TextCells finish() &&;

private:
    std::string block_;
    std::vector<std::size_t> ends_;
};

// The texts at `positions` (views copied, blocks shared); with
// `blank_missing`, a position NO_CELL gives an empty text.
inline constexpr std::size_t NO_CELL = ~std::size_t{0};
TextCells gather_texts(const TextCells& from, std::span<const std::size_t> positions, bool blank_missing = false);

// Whether a text column read from a file keeps its views into the file's
// bytes rather than copying its texts out: when its texts are at least half
// of those bytes, so a loaded file is never held twice.
inline bool keep_source(std::size_t text_bytes, std::size_t source_bytes) { return text_bytes * 2 >= source_bytes; }

// `texts` copied into one block of their own, which holds nothing else, each
// view moved to its copy in place; long lists are copied in pieces on the
// worker pool.
TextCells compact_texts(TextViews texts);

}  // namespace tarn::generic
