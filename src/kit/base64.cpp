// Standard padded base64.
#include "kit/base64.h"

#include <cstdint>
#include <cstring>

namespace tarn::kit {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two characters per 12-bit group: one table read writes both, which halves
// the lookups of the bulk loop.
struct PairTable {
    char pairs[4096][2];
    constexpr PairTable() : pairs{} {
        for (unsigned v = 0; v < 4096; ++v) {
            pairs[v][0] = ALPHABET[v >> 6];
            pairs[v][1] = ALPHABET[v & 63];
        }
    }
};
constexpr PairTable PAIRS;

// The 6-bit value of each alphabet character; 64 for every other byte.
struct DecodeTable {
    unsigned char value[256];
    constexpr DecodeTable() : value{} {
        for (unsigned c = 0; c < 256; ++c) value[c] = 64;
        for (unsigned v = 0; v < 64; ++v) value[static_cast<unsigned char>(ALPHABET[v])] = static_cast<unsigned char>(v);
    }
};
constexpr DecodeTable DECODE;

}  // namespace

char* base64_encode_to(char* dst, const unsigned char* src, std::size_t size) {
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = (std::uint32_t{src[i]} << 16) | (std::uint32_t{src[i + 1]} << 8) | src[i + 2];
        std::memcpy(dst, PAIRS.pairs[v >> 12], 2);
        std::memcpy(dst + 2, PAIRS.pairs[v & 4095], 2);
        dst += 4;
    }
    // One or two bytes left: their 6-bit groups, then "=" for each missing byte.
    const std::size_t rest = size - i;
    if (rest == 1) {
        const std::uint32_t v = std::uint32_t{src[i]} << 16;
        *dst++ = ALPHABET[(v >> 18) & 63];
        *dst++ = ALPHABET[(v >> 12) & 63];
        *dst++ = '=';
        *dst++ = '=';
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{src[i]} << 16) | (std::uint32_t{src[i + 1]} << 8);
        *dst++ = ALPHABET[(v >> 18) & 63];
        *dst++ = ALPHABET[(v >> 12) & 63];
        *dst++ = ALPHABET[(v >> 6) & 63];
        *dst++ = '=';
    }
    return dst;
}

void base64_encode(std::string& out, std::string_view bytes) {
    const std::size_t at = out.size();
    out.resize(at + base64_len(bytes.size()));
    base64_encode_to(out.data() + at, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64_encode(std::string_view bytes) {
    std::string out;
    base64_encode(out, bytes);
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        unsigned char v[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < 4 - pad; ++k) {
            v[k] = DECODE.value[static_cast<unsigned char>(text[i + k])];
            if (v[k] == 64) return std::nullopt;  // outside the alphabet, or "=" before the end
        }
        const std::uint32_t bits = (std::uint32_t{v[0]} << 18) | (std::uint32_t{v[1]} << 12) |
                                   (std::uint32_t{v[2]} << 6) | v[3];
        // Bits that the padding drops must be zero, or two texts would name the same bytes.
        if ((pad == 1 && (bits & 0xFF) != 0) || (pad == 2 && (bits & 0xFFFF) != 0)) return std::nullopt;
        out += static_cast<char>(bits >> 16);
        if (pad < 2) out += static_cast<char>((bits >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(bits & 0xFF);
    }
    return out;
}

}  // namespace tarn::kit
