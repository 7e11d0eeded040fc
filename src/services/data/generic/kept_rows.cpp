#include "services/data/generic/kept_rows.h"

#include <algorithm>
#include <array>
#include <thread>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)

namespace {

// For each pattern of kept cells among the lanes of one vector, the lanes'
// sources in order: the kept cells first, packed to the low end. Built for
// `Lanes` lanes, a cell taking `per_cell` of them.
template <std::size_t Patterns, std::size_t Lanes, class Lane>
constexpr std::array<std::array<Lane, Lanes>, Patterns> packing(std::size_t per_cell) {
    std::array<std::array<Lane, Lanes>, Patterns> out{};
    for (std::size_t m = 0; m < Patterns; ++m) {
        std::size_t to = 0;
        for (std::size_t cell = 0; cell * per_cell < Lanes; ++cell) {
            if ((m >> cell & 1) == 0) continue;
            for (std::size_t j = 0; j < per_cell; ++j) out[m][to++] = static_cast<Lane>(cell * per_cell + j);
        }
        for (; to < Lanes; ++to) out[m][to] = 0;
    }
    return out;
}

// Four numbers a vector, as pairs of 32-bit lanes; two views a vector, as
// fours; eight bytes a shuffle.
alignas(32) constexpr auto PACK_NUMBERS = packing<16, 8, std::int32_t>(2);
alignas(32) constexpr auto PACK_VIEWS = packing<4, 8, std::int32_t>(4);
alignas(16) constexpr auto PACK_BYTES = packing<256, 8, std::uint8_t>(1);

// The 32-bit lanes' orders, a pattern each.
template <std::size_t Patterns>
using Orders = std::array<std::array<std::int32_t, 8>, Patterns>;

// The kept cells of the 64 rows at `src` whose bits are `w`, written from
// dst on, a vector of 32 bytes at a time; every store reaches at most 64
// cells past dst.
template <class Cell, std::size_t Patterns>
__attribute__((target("avx2,popcnt"))) std::size_t pack_wide(const Cell* src, Cell* dst, std::uint64_t w,
                                                                const Orders<Patterns>& orders) {
    constexpr std::size_t PER = 32 / sizeof(Cell);
    static_assert(Patterns == std::size_t{1} << PER);
    std::size_t k = 0;
    for (std::size_t g = 0; g < 64; g += PER) {
        const unsigned m = static_cast<unsigned>(w >> g) & static_cast<unsigned>(Patterns - 1);
        const __m256i cells = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + g));
        const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(orders[m].data()));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), _mm256_permutevar8x32_epi32(cells, order));
        k += static_cast<std::size_t>(__builtin_popcount(m));
    }
    return k;
}

// As `pack_wide`, eight bytes a shuffle.
__attribute__((target("avx2,popcnt"))) std::size_t pack_bytes(const std::uint8_t* src, std::uint8_t* dst,
                                                                 std::uint64_t w) {
    std::size_t k = 0;
    for (std::size_t g = 0; g < 64; g += 8) {
        const unsigned m = static_cast<unsigned>(w >> g) & 255U;
        const __m128i cells = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + g));
        const __m128i order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(PACK_BYTES[m].data()));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + k), _mm_shuffle_epi8(cells, order));
        k += static_cast<std::size_t>(__builtin_popcount(m));
    }
    return k;
}

}  // namespace

std::size_t pack_kept_words(std::span<const KeptColumn> columns, const std::uint64_t* words, std::size_t lo,
                            std::size_t hi, std::size_t& written, std::size_t end) {
    static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    if (!wide) return lo;
    std::size_t row = lo;
    // A few words at a time, every column in turn, so that the memory serves
    // a stream per column at once.
    constexpr std::size_t WORDS = PICK_BLOCK / 64;
    while (row + 64 * WORDS <= hi) {
        std::size_t count = 0;
        for (std::size_t q = 0; q < WORDS; ++q) count += kit::count_bits(words[row / 64 + q]);
        // The last stores of a word reach up to 64 cells on: only room
        // the piece owns may take them.
        if (written + count + 64 > end) break;
        for (const KeptColumn& c : columns) {
            std::size_t k = written;
            for (std::size_t q = 0; q < WORDS; ++q) {
                const std::size_t i = row + 64 * q;
                const std::uint64_t w = words[i / 64];
                switch (c.width) {
                case KeptColumn::Width::Byte:
                    k += pack_bytes(static_cast<const std::uint8_t*>(c.from) + i,
                                    static_cast<std::uint8_t*>(c.to) + k, w);
                    break;
                case KeptColumn::Width::Number:
                    k += pack_wide(static_cast<const double*>(c.from) + i, static_cast<double*>(c.to) + k, w,
                                   PACK_NUMBERS);
                    break;
                case KeptColumn::Width::View:
                    k += pack_wide(static_cast<const std::string_view*>(c.from) + i,
                                   static_cast<std::string_view*>(c.to) + k, w, PACK_VIEWS);
                    break;
                }
            }
        }
        written += count;
        row += 64 * WORDS;
    }
    return row;
}

#else

std::size_t pack_kept_words(std::span<const KeptColumn>, const std::uint64_t*, std::size_t lo, std::size_t,
                            std::size_t&, std::size_t) {
    return lo;
}

#endif

}  // namespace tarn::generic
