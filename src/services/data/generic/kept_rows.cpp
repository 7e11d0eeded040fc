#include "services/data/generic/kept_rows.h"

#include <algorithm>
#include <thread>

namespace tarn::generic {

namespace {

template <class T>
void copy_cells(const void* from, void* to, std::size_t lo, const std::uint32_t* at, std::size_t count,
                std::size_t written) {
    const T* __restrict src = static_cast<const T*>(from) + lo;
    T* __restrict dst = static_cast<T*>(to) + written;
    for (std::size_t j = 0; j < count; ++j) dst[j] = src[at[j]];
}

}  // namespace

std::size_t kept_piece_rows(std::size_t n) {
    constexpr std::size_t SERIAL_BELOW = std::size_t{1} << 15;
    if (n < SERIAL_BELOW) return std::max<std::size_t>(n, 1);
    const std::size_t rows = std::max<std::size_t>(SERIAL_BELOW / 4, n / (core::worker_pool::worker_count() * 4) + 1);
    return (rows + 63) / 64 * 64;
}

BlockStarts::BlockStarts(std::size_t blocks)
    : blocks_(blocks), state_(std::make_unique<std::atomic<std::uint64_t>[]>(blocks)) {}

namespace {

// A block's state: nothing yet, its count, or its end (the rows kept up to
// and with it), the value above the two low bits.
constexpr std::uint64_t COUNTED = 1;
constexpr std::uint64_t ENDED = 2;

}  // namespace

std::size_t BlockStarts::settle(std::size_t block, std::size_t kept) {
    std::size_t start = 0;
    if (block > 0) {
        state_[block].store(std::uint64_t{kept} << 2 | COUNTED, std::memory_order_release);
        for (std::size_t j = block; j-- > 0;) {
            std::uint64_t s = state_[j].load(std::memory_order_acquire);
            // The block before is running (claimed earlier) and counts
            // without waiting: a short wait, unless its thread was put aside.
            for (unsigned tries = 0; s == 0; ++tries) {
                if (tries >= 64) std::this_thread::yield();
                s = state_[j].load(std::memory_order_acquire);
            }
            start += static_cast<std::size_t>(s >> 2);
            if ((s & ENDED) != 0) break;
        }
    }
    state_[block].store(std::uint64_t{start + kept} << 2 | ENDED, std::memory_order_release);
    return start;
}

std::vector<std::size_t> BlockStarts::starts() const {
    std::vector<std::size_t> out(blocks_ + 1, 0);
    for (std::size_t c = 0; c < blocks_; ++c) out[c + 1] = static_cast<std::size_t>(state_[c].load(std::memory_order_acquire) >> 2);
    return out;
}

KeptRows count_flags(std::span<const std::uint8_t> flags, std::size_t piece) {
    KeptRows out;
    out.rows = flags.size();
    out.piece = std::max<std::size_t>(piece, 1);
    out.starts.assign(core::worker_pool::chunk_count(flags.size(), out.piece) + 1, 0);
    core::worker_pool::for_each_chunk(flags.size(), out.piece, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t kept = 0;
        for (std::size_t i = lo; i < hi; ++i) kept += flags[i] != 0 ? 1 : 0;
        out.starts[c + 1] = kept;
    });
    for (std::size_t c = 1; c < out.starts.size(); ++c) out.starts[c] += out.starts[c - 1];
    return out;
}

void copy_picked(std::span<const KeptColumn> columns, std::size_t lo, const std::uint32_t* at, std::size_t count,
                 std::size_t written) {
    for (const KeptColumn& c : columns) {
        switch (c.width) {
        case KeptColumn::Width::Byte: copy_cells<std::uint8_t>(c.from, c.to, lo, at, count, written); break;
        case KeptColumn::Width::Number: copy_cells<double>(c.from, c.to, lo, at, count, written); break;
        case KeptColumn::Width::View: copy_cells<std::string_view>(c.from, c.to, lo, at, count, written); break;
        }
    }
}

}  // namespace tarn::generic
