// The WebSocket side of a session: the accept value of the upgrade answer,
// frames written by the server (final, unmasked) and frames read from a
// browser, masked or not, taken whole from the front of a receive buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::webapp::ws {

inline constexpr std::uint8_t OP_CONTINUATION = 0;
inline constexpr std::uint8_t OP_TEXT = 1;
inline constexpr std::uint8_t OP_BINARY = 2;
inline constexpr std::uint8_t OP_CLOSE = 8;
inline constexpr std::uint8_t OP_PING = 9;
inline constexpr std::uint8_t OP_PONG = 10;

// The largest payload a frame from a peer may declare. A frame that declares
// more ends the connection as soon as its header is in, so a receive buffer
// never holds more than one such frame and a read.
inline constexpr std::uint64_t MAX_FRAME_PAYLOAD = std::uint64_t{16} << 20;

// The Sec-WebSocket-Accept value for a Sec-WebSocket-Key header value (taken
// as it is): base64 of the SHA-1 of the key and the protocol's fixed text,
// always 28 characters.
std::string accept_key(std::string_view key);

// One complete final frame: FIN and the opcode's low four bits, the length in
// its shortest form (up to 125 in the second byte, 126 and 16 bits, 127 and
// 64 bits, big-endian), no mask, then the payload.
std::string encode_frame(std::uint8_t opcode, std::string_view payload);

struct Frame {
    std::uint8_t opcode = 0;  // low four bits of the first byte; FIN and reserved bits are not looked at
    std::string payload;      // unmasked
};

enum class Take : std::uint8_t {
    Frame,       // one frame was taken from the front of the buffer
    Incomplete,  // the buffer holds no complete frame yet; it is unchanged
    TooLarge,    // the frame at the front declares more than the limit
};

struct TakeResult {
    Take status = Take::Incomplete;
    Frame frame;                 // when status is Frame
    std::uint64_t declared = 0;  // the declared payload length (Frame and TooLarge)
};

// Takes the frame at the front of `buffer` and moves the bytes after it to the
// front.
TakeResult take_frame(std::string& buffer, std::uint64_t max_payload = MAX_FRAME_PAYLOAD);

// The whole size (header, mask key and payload) of the frame at the front of
// `buffer`, or 0 while its header is not all in.
std::uint64_t front_frame_size(std::string_view buffer);

// The offset of the first byte that does not begin a well-formed UTF-8
// character, or -1 when the whole text is well-formed.
std::int64_t first_invalid_utf8(std::string_view text);

}  // namespace tarn::webapp::ws
