#include "services/data/generic/kept_rows.h"

#include <algorithm>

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
