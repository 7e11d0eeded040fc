/*
 * Runs one table of byte strings and their Base64 texts both ways through the kit, then covers the
 * encoder's appending and buffer forms and the texts the decoder must refuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/base64.h"

namespace kit = tarn::kit;
using namespace std::string_literals;

namespace {

struct Base64Case {
    std::string in;
    std::string out;
};

class Base64 : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64, Encodes) { EXPECT_EQ(kit::base64_encode(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Table, Base64,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                           Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                           Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"},
                                           // Binary bytes (NUL, high bits set) and the alphabet's last two letters.
                                           Base64Case{"\0\xFF\xFE\x80\x7F"s, "AP/+gH8="},
                                           Base64Case{"\xFB\xEF\xBE"s, "++++"}, Base64Case{"\xFF\xFF\xFF", "////"}));

TEST(Base64, Appends) {
    std::string out = "data:;base64,";
    kit::base64_encode(out, "foo");
    // Each call pads its own input, so foo and f give Zm9v and Zg== side by side, not the text of
    // foof.
    kit::base64_encode(out, "f");
    EXPECT_EQ(out, "data:;base64,Zm9vZg==");
}

TEST(Base64, WritesIntoABuffer) {
    const std::string bytes = "foobar\xFF";
    // Seven bytes fill three groups, the last one in part, so the length is 12: the lone 0xFF
    // splits into 111111 and 110000, written / and w, then two = signs.
    std::string text(kit::base64_len(bytes.size()), '#');
    char* end = kit::base64_encode_to(text.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_EQ(end, text.data() + text.size());
    EXPECT_EQ(text, "Zm9vYmFy/w==");
    EXPECT_EQ(kit::base64_len(0), 0u);
    EXPECT_EQ(kit::base64_len(4), 8u);
}

}  // namespace

TEST_P(Base64, DecodesItsOwnText) { EXPECT_EQ(kit::base64_decode(GetParam().out), GetParam().in); }

// Canonical text has full groups of four, padding only at the end and zero spare bits: in Zh== the
// h is 33, or 100001, whose low four bits belong to no byte, while the g of Zg== is 32 and leaves
// them 0.
TEST(Base64Decode, RefusesAnyTextThatIsNotCanonical) {
    for (const char* text : {"Zg", "Zg=", "Zm8", "Zg==Zg==", "Z===", "====", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n",
                             "Zm9-", "Zm9_", "=Zm9"})
        EXPECT_EQ(kit::base64_decode(text), std::nullopt) << text;
}
