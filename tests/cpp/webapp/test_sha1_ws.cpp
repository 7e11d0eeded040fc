/*
 * Checks the SHA-1 digest, the WebSocket accept key, the frame encoder and parser, and the UTF-8
 * check against fixed bytes, with no server or socket. The parser tests feed one growing buffer to
 * take_frame, which cuts each whole frame off its front and leaves a partial one in place. Frames
 * come from encode_frame, from a local helper for masked ones, or from literal bytes where a
 * header has to be unusual.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/base64.h"
#include "webapp/sha1.h"
#include "webapp/ws.h"

namespace ws = tarn::webapp::ws;
using namespace std::string_literals;

namespace {

// Writes two lowercase digits per byte, high half first, so a byte of 0x0a gives "0a" and a
// 20-byte digest always gives 40 characters.
std::string hex(const tarn::webapp::Sha1Digest& d) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (auto b : d) {
        out += DIGITS[b >> 4];
        out += DIGITS[b & 15];
    }
    return out;
}

struct DigestCase {
    std::string input;
    const char* digest;
};

// Known digests, with inputs around the one- and two-block padding edges.
TEST(Sha1, KnownDigests) {
    // Padding adds one marker byte and an 8-byte length: 55 + 1 + 8 = 64 just fills a block, 56
    // spills into a second, and 64 needs a further block of padding alone.
    const DigestCase cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const DigestCase& c : cases) EXPECT_EQ(hex(tarn::webapp::sha1(c.input)), c.digest) << c.input.size();
}

TEST(WsAcceptKey, ProtocolExampleAndShape) {
    EXPECT_EQ(ws::accept_key("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    for (const char* key : {"", "x", "a key that is not base64 at all, and long"}) {
        const std::string accept = ws::accept_key(key);
        // 20 digest bytes are six groups of three and two left over, so base64 gives 6 * 4 + 4 =
        // 28 characters with exactly one '=' at the end, whatever the key.
        EXPECT_EQ(accept.size(), 28u);
        EXPECT_EQ(accept.back(), '=');
        EXPECT_NE(accept[26], '=');
    }
}

TEST(WsEncodeFrame, LengthForms) {
    struct Case {
        std::size_t n;
        std::string head;
    };
    // The heads need the s suffix because they hold zero bytes, at which a plain C string would
    // end.
    const Case cases[] = {
        {0, "\x81\x00"s},
        {125, "\x81\x7D"s},
        {126, "\x81\x7E\x00\x7E"s},
        {65535, "\x81\x7E\xFF\xFF"s},
        {65536, "\x81\x7F\x00\x00\x00\x00\x00\x01\x00\x00"s},
    };
    for (const Case& c : cases) {
        const std::string frame = ws::encode_frame(ws::OP_TEXT, std::string(c.n, 'p'));
        EXPECT_EQ(frame.substr(0, c.head.size()), c.head) << c.n;
        EXPECT_EQ(frame.size(), c.head.size() + c.n);
    }
    EXPECT_EQ(ws::encode_frame(0x1A, "x"), "\x8A\x01x"s);  // only the low four bits of the opcode
}

// The payload must stay at 125 bytes or fewer: its size goes straight into the seven length bits,
// where 126 and 127 announce a longer length field. The key needs at least four bytes.
std::string masked_frame(std::uint8_t first, const std::string& payload, const std::string& key = "\x01\x02\x03\x04"s) {
    std::string f(1, static_cast<char>(first));
    f += static_cast<char>(0x80 | payload.size());
    f += key;
    for (std::size_t i = 0; i < payload.size(); ++i) f += static_cast<char>(payload[i] ^ key[i % 4]);
    return f;
}

TEST(WsTakeFrame, SplitAnywhereAndSeveralInOneBuffer) {
    const std::string stream =
        masked_frame(0x81, "hello") + ws::encode_frame(ws::OP_PING, "p") + masked_frame(0x88, "");
    // Fed one byte at a time, each frame comes out once it is whole.
    std::string buffer;
    std::vector<std::pair<int, std::string>> got;
    for (char c : stream) {
        buffer += c;
        // One byte completes at most one frame here, and the next call then finds an empty buffer
        // and ends the loop.
        for (;;) {
            ws::TakeResult r = ws::take_frame(buffer);
            if (r.status != ws::Take::Frame) break;
            got.emplace_back(r.frame.opcode, r.frame.payload);
        }
    }
    const std::vector<std::pair<int, std::string>> want = {{1, "hello"}, {9, "p"}, {8, ""}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(buffer.empty());

    // All at once: the same frames in order.
    buffer = stream;
    got.clear();
    for (ws::TakeResult r = ws::take_frame(buffer); r.status == ws::Take::Frame; r = ws::take_frame(buffer))
        got.emplace_back(r.frame.opcode, r.frame.payload);
    EXPECT_EQ(got, want);
}

TEST(WsTakeFrame, DeclaredLengthsAgainstTheLimit) {
    // 2^63 (and anything above the limit) is refused from its header alone.
    std::string huge = "\x81\x7F\x80\x00\x00\x00\x00\x00\x00\x00"s;
    ws::TakeResult r = ws::take_frame(huge);
    EXPECT_EQ(r.status, ws::Take::TooLarge);
    EXPECT_EQ(r.declared, std::uint64_t{1} << 63);

    std::string at_limit = "\x81\x7F\x00\x00\x00\x00\x01\x00\x00\x00"s;  // exactly 16 MiB: waits for its payload
    EXPECT_EQ(ws::take_frame(at_limit).status, ws::Take::Incomplete);
    std::string over = "\x81\x7F\x00\x00\x00\x00\x01\x00\x00\x01"s;
    EXPECT_EQ(ws::take_frame(over).status, ws::Take::TooLarge);

    std::string short_header = "\x81\x7E\x00"s;  // the 16-bit length is not complete yet
    EXPECT_EQ(ws::take_frame(short_header).status, ws::Take::Incomplete);
    // An incomplete header must stay in the buffer untouched, since the bytes still to come are
    // appended to it.
    EXPECT_EQ(short_header.size(), 3u);
}

TEST(WsTakeFrame, UnmaskedAndFinBitsIgnored) {
    // The literal is split because a hex escape has no length limit: joined, "\x03abc" would read
    // a, b and c as further digits.
    std::string buffer =
        "\x01\x03"
        "abc"s;  // FIN clear, not masked
    ws::TakeResult r = ws::take_frame(buffer);
    ASSERT_EQ(r.status, ws::Take::Frame);
    EXPECT_EQ(r.frame.opcode, 1);
    EXPECT_EQ(r.frame.payload, "abc");
}

TEST(WsUtf8, FirstInvalidByte) {
    // The result is the byte offset where the bad sequence starts, not where it breaks: the
    // surrogate gives 1, its lead byte, although only the byte after it rules it out.
    EXPECT_EQ(ws::first_invalid_utf8("plain é ✓"), -1);
    EXPECT_EQ(ws::first_invalid_utf8("ab\xFF"s), 2);
    EXPECT_EQ(ws::first_invalid_utf8("\xC3"s), 0);           // cut short
    EXPECT_EQ(ws::first_invalid_utf8("a\xED\xA0\x80"s), 1);  // a surrogate
}

}  // namespace
