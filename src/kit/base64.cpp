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

}  // namespace tarn::kit
