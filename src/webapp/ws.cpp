/*
 * Builds and takes apart WebSocket frames held in byte strings, and derives the handshake answer.
 * Received bytes collect in a buffer the caller owns; taking a frame and sizing the front one both
 * parse its header through the same helper. No state is kept here between calls, so the buffer's
 * front must always be the start of a frame. A taken payload is not checked as UTF-8; that is a
 * separate call.
 */
#include "webapp/ws.h"

#include <cstddef>
#include <cstdint>
#include <utility>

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
        // Most significant byte first: 70000 is 0x11170 and goes out as 00 00 00 00 00 01 11 70.
        for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xFF);
    }
    out += payload;
    return out;
}

namespace {

// The header of the frame at the front of a buffer, once it is all in.
struct FrameHeader {
    bool complete = false;
    std::uint8_t opcode = 0;
    bool masked = false;
    std::size_t payload_at = 0;  // after the length and the mask key
    std::uint64_t length = 0;
};

// Never reads past the bytes present. When it returns early, some fields may already be set (a
// `length` of 126, say, that is only the code), so callers must test `complete` before using any
// of them.
FrameHeader read_header(std::string_view buffer) {
    FrameHeader h;
    if (buffer.size() < 2) return h;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(buffer[i]); };
    h.opcode = byte(0) & 0x0F;
    h.masked = (byte(1) & 0x80) != 0;
    const std::uint8_t code = byte(1) & 0x7F;
    std::size_t header = 2;
    h.length = code;
    if (code == 126) {
        if (buffer.size() < 4) return h;
        header = 4;
        h.length = (std::uint64_t{byte(2)} << 8) | byte(3);
    } else if (code == 127) {
        if (buffer.size() < 10) return h;
        header = 10;
        h.length = 0;
        for (std::size_t i = 2; i < 10; ++i) h.length = (h.length << 8) | byte(i);
    }
    h.payload_at = header + (h.masked ? 4 : 0);
    h.complete = true;
    return h;
}

}  // namespace

TakeResult take_frame(std::string& buffer, std::uint64_t max_payload) {
    TakeResult r;
    const FrameHeader h = read_header(buffer);
    if (!h.complete) return r;
    r.declared = h.length;
    // Tested before the payload has arrived, so the size is refused from the header alone and the
    // buffer stays as it was. It also bounds the sum below, which relies on `max_payload` leaving
    // room for the header.
    if (h.length > max_payload) {
        r.status = Take::TooLarge;
        return r;
    }
    const std::size_t end = h.payload_at + static_cast<std::size_t>(h.length);
    if (buffer.size() < end) return r;

    r.status = Take::Frame;
    r.frame.opcode = h.opcode;
    unsigned char key[4] = {};
    // The mask key is the last four header bytes; it is copied out first because both branches
    // below remove the header from the buffer.
    if (h.masked)
        for (std::size_t i = 0; i < 4; ++i) key[i] = static_cast<unsigned char>(buffer[h.payload_at - 4 + i]);
    if (end == buffer.size()) {
        // The frame is all the buffer holds: its bytes become the payload
        // where they are, so a large frame is never held twice.
        buffer.erase(0, h.payload_at);
        r.frame.payload = std::move(buffer);
        // A moved-from string has unspecified contents, so it is made empty explicitly.
        buffer = std::string();
    } else {
        r.frame.payload.assign(buffer, h.payload_at, static_cast<std::size_t>(h.length));
        buffer.erase(0, end);
    }
    if (h.masked) {
        std::string& p = r.frame.payload;
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<char>(static_cast<unsigned char>(p[i]) ^ key[i & 3]);
    }
    return r;
}

std::uint64_t front_frame_size(std::string_view buffer) {
    const FrameHeader h = read_header(buffer);
    if (!h.complete) return 0;
    // A header can declare nearly 2^64 bytes; the sum then stops at the maximum instead of
    // wrapping to a small size.
    return h.length > UINT64_MAX - h.payload_at ? UINT64_MAX : h.payload_at + h.length;
}

std::int64_t first_invalid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = kit::utf8_char_len(text, i);
        // A zero length marks a malformed character, and returning here also keeps the loop from
        // standing still. For "a" followed by the byte 0xFF the answer is 1.
        if (n == 0) return static_cast<std::int64_t>(i);
        i += n;
    }
    return -1;
}

}  // namespace tarn::webapp::ws
