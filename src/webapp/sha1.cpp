/*
 * Hashes a byte string in one call: whole 64-byte blocks are compressed straight from the input,
 * then one or two padded blocks built on the stack. The five-word state passes from block to
 * block, each result depending on the one before, so blocks must go in message order. Nothing is
 * kept between calls.
 */
#include "webapp/sha1.h"

#include <cstddef>
#include <cstring>

namespace tarn::webapp {

namespace {

// `n` must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
constexpr std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void compress(std::uint32_t h[5], const unsigned char* block) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = (std::uint32_t{block[4 * t]} << 24) | (std::uint32_t{block[4 * t + 1]} << 16) |
               (std::uint32_t{block[4 * t + 2]} << 8) | block[4 * t + 3];
    for (int t = 16; t < 80; ++t) w[t] = rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t temp = rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = temp;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

}  // namespace

Sha1Digest sha1(std::string_view bytes) {
    std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) compress(h, data + i);

    // The tail: the last bytes, one 0x80 byte, zeros up to 56 modulo 64, then
    // the message length in bits as a 64-bit big-endian number.
    unsigned char tail[128] = {};
    const std::size_t rest = size - i;
    if (rest > 0) std::memcpy(tail, data + i, rest);
    tail[rest] = 0x80;
    // The marker and the length need nine bytes after the rest. A 55-byte message fills one block
    // exactly (55 + 1 + 8 = 64); with 56 bytes the length moves to the end of a second block.
    const std::size_t tail_size = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int k = 0; k < 8; ++k) tail[tail_size - 1 - k] = static_cast<unsigned char>(bits >> (8 * k));
    compress(h, tail);
    if (tail_size == 128) compress(h, tail + 64);

    Sha1Digest out{};
    // Shifting the words out by hand gives big-endian bytes whatever the byte order of the host.
    for (int k = 0; k < 5; ++k) {
        out[4 * k] = static_cast<std::uint8_t>(h[k] >> 24);
        out[4 * k + 1] = static_cast<std::uint8_t>(h[k] >> 16);
        out[4 * k + 2] = static_cast<std::uint8_t>(h[k] >> 8);
        out[4 * k + 3] = static_cast<std::uint8_t>(h[k]);
    }
    return out;
}

}  // namespace tarn::webapp
