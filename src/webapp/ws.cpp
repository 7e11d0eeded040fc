#include "webapp/ws.h"

#include <cstddef>

#include "kit/base64.h"
#include "kit/text.h"
#include "webapp/sha1.h"

namespace tarn::webapp::ws {

namespace {

constexpr std::string_view HANDSHAKE_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

}  // namespace

std::string accept_key(std::string_view key) {
    std::string keyed(key);
    keyed += HANDSHAKE_GUID;
    const Sha1Digest digest = sha1(keyed);
    return kit::base64_encode(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string encode_frame(std::uint8_t opcode, std::string_view payload) {
    std::string out;
    out.reserve(payload.size() + 10);
    out += static_cast<char>(0x80 | (opcode & 0x0F));
    const std::uint64_t n = payload.size();
    if (n <= 125) {
        out += static_cast<char>(n);
    } else if (n <= 0xFFFF) {
        out += static_cast<char>(126);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n & 0xFF);
    } else {
        out += static_cast<char>(127);
        for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xFF);
    }
    out += payload;
    return out;
}

TakeResult take_frame(std::string& buffer, std::uint64_t max_payload) {
    TakeResult r;
    if (buffer.size() < 2) return r;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(buffer[i]); };
    const std::uint8_t opcode = byte(0) & 0x0F;
    const bool masked = (byte(1) & 0x80) != 0;
    const std::uint8_t code = byte(1) & 0x7F;
    std::size_t header = 2;
    std::uint64_t length = code;
    if (code == 126) {
        if (buffer.size() < 4) return r;
        header = 4;
        length = (std::uint64_t{byte(2)} << 8) | byte(3);
    } else if (code == 127) {
        if (buffer.size() < 10) return r;
        header = 10;
        length = 0;
        for (std::size_t i = 2; i < 10; ++i) length = (length << 8) | byte(i);
    }
    r.declared = length;
    if (length > max_payload) {
        r.status = Take::TooLarge;
        return r;
    }
    const std::size_t key_at = header;
    const std::size_t payload_at = header + (masked ? 4 : 0);
    const std::size_t end = payload_at + static_cast<std::size_t>(length);
    if (buffer.size() < end) return r;

    r.status = Take::Frame;
    r.frame.opcode = opcode;
    r.frame.payload.assign(buffer, payload_at, static_cast<std::size_t>(length));
    if (masked) {
        const unsigned char key[4] = {byte(key_at), byte(key_at + 1), byte(key_at + 2), byte(key_at + 3)};
        std::string& p = r.frame.payload;
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<char>(static_cast<unsigned char>(p[i]) ^ key[i & 3]);
    }
    buffer.erase(0, end);
    return r;
}

std::int64_t first_invalid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = kit::utf8_char_len(text, i);
        if (n == 0) return static_cast<std::int64_t>(i);
        i += n;
    }
    return -1;
}

}  // namespace tarn::webapp::ws
