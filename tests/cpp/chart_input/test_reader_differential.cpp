// The request reader and the whole-text JSON reader against the reader as it
// stood before its fast paths (tests/oracle/): the same generated, mutated and
// hostile texts go to both, and every answer must agree: the records field by
// field (numbers bit for bit, so a negative zero counts), the title, and for a
// refused text the fault text with its line and column.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "oracle/compare.h"

namespace tarn::chart_input {
namespace {

::testing::AssertionResult agree(std::string_view text) {
    const std::string diff = oracle::difference(text);
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff;
}

// agree() also passes when both readers accept a text, so tests that need a refusal ask here. The
// request and error filled on the way are thrown away.
bool refused(std::string_view text) {
    ChartRequest req;
    json::Error error;
    return !read_request(text, req, error);
}

// ---- generated requests -------------------------------------------------------

class Gen {
public:
    explicit Gen(std::uint64_t seed) : rng_(seed) {}

    // n must be at least 1: with 0, n - 1 wraps to the largest size_t and the result is no valid
    // index. How the distribution draws is left to the standard library, so one seed can give
    // other texts elsewhere; rely on the printed text to repeat a failure.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool coin(int one_in = 2) { return below(static_cast<std::size_t>(one_in)) == 0; }

    std::string digits(std::size_t n, bool lead_nonzero) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>('0' + (i == 0 && lead_nonzero ? 1 + below(9) : below(10)));
        return s;
    }

    // The results are well-formed JSON numbers, but not all are accepted: 1e400 is out of range,
    // and a fraction is refused by an integer field. Near ties, values next to the 64-bit limits
    // and long digit runs aim at the places where a fast conversion could round differently.
    std::string number() {
        static const char* const SPECIAL[] = {
            "0",
            "-0",
            "-0.0",
            "0e5",
            "1E+2",
            "18446744073709551615",
            "18446744073709551616",
            "-9223372036854775808",
            "-9223372036854775809",
            "9007199254740993",
            "9007199254740993.0",
            "4.9e-324",
            "2.4703282292062327e-324",
            "2.2250738585072014e-308",
            "2.2250738585072011e-308",
            "1.7976931348623157e308",
            "1.7976931348623159e308",
            "1e-400",
            "1e400",
            "-1e400",
            "1.00000000000000011102230246251565404236316680908203125",
            "0.1000000000000000055511151231257827",
            "123456789012345678901234567890",
            "5e-324",
            "1e23",
            "8.5e-10",
            "2.5",
            "1.5e-7",
            "100000000000000000000000",
            "0.000000000000000000000000000001",
            // Decimals whose product rounded to 64 bits lands exactly halfway
            // between two doubles although the decimal itself does not.
            "6215600242508011288e-13",
            "621560024250.8011288",
            "5996395522678213501e-7",
            "9833456026344449014e14",
            "-5609038784966159710e-15",
        };
        switch (below(6)) {
        case 0: return SPECIAL[below(std::size(SPECIAL))];
        case 1: return (coin() ? "-" : "") + digits(1 + below(20), true);
        case 2: {
            std::string s = (coin() ? "-" : "") + (coin(4) ? std::string("0") : digits(1 + below(20), true));
            s += "." + digits(1 + below(22), false);
            if (coin(3))
                s += std::string(coin() ? "e" : "E") + (coin() ? "-" : coin() ? "+" : "") + digits(1 + below(3), false);
            return s;
        }
        case 3: {  // the shortest form of a random double, as the Python layer writes them
            // Random bits can give any exponent, subnormals included. Infinities and NaNs become
            // 1.5, since to_chars would spell them as words that are no JSON.
            double d = std::bit_cast<double>(static_cast<std::uint64_t>(rng_()));
            if (!std::isfinite(d)) d = 1.5;
            if (coin()) d = std::normal_distribution<double>(0.0, 1000.0)(rng_);
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, res.ptr);
        }
        // Reaches from 999e329 down to 1e-329, so both ends of the double range (about 1.8e308 and
        // 4.9e-324) are crossed.
        case 4: return digits(1 + below(3), true) + "e" + (coin() ? "-" : "") + std::to_string(below(330));
        // The cast comes before the subtraction because below() is unsigned: 5 - 1000 would wrap
        // instead of giving -995.
        default: return std::to_string(static_cast<int>(below(2000)) - 1000);
        }
    }

    // Pieces are JSON source text, already escaped, so any sequence of them is a valid string
    // body. The surrogate pair is a single piece and cannot be split. NaN and Infinity are there
    // because the clean-up must leave them alone inside quotes.
    std::string string_body() {
        static const char* const PIECES[] = {
            "a",
            "item_",
            "Zz",
            " ",
            "/",
            "\\\"",
            "\\\\",
            "\\/",
            "\\n",
            "\\t",
            "\\b",
            "\\f",
            "\\r",
            "\\u00e9",
            "\\u20AC",
            "\\ud83d\\ude00",
            "\\u0041",
            "\xc3\xa9",
            "\xe2\x82\xac",
            "\xf0\x9f\x98\x80",
            "NaN",
            "Infinity",
            "-Infinity",
            "\x7f",
            "0123456789abcdef",
        };
        std::string s;
        // One body in four, on average, has 20 to 59 pieces, enough to run past several scan
        // blocks; the others have 0 to 11.
        const std::size_t n = below(4) == 0 ? 20 + below(40) : below(12);
        for (std::size_t i = 0; i < n; ++i) s += PIECES[below(std::size(PIECES))];
        return s;
    }
    std::string string() { return "\"" + string_body() + "\""; }

    std::string ws() {
        static const char* const WS[] = {"", "", "", " ", "\n", "\t", "\r\n  "};
        return WS[below(std::size(WS))];
    }

    template <class F>
    std::string list(std::size_t max, F&& element) {
        std::string s = "[" + ws();
        const std::size_t n = below(max + 1);
        for (std::size_t i = 0; i < n; ++i) s += (i ? "," + ws() : "") + element() + ws();
        return s + "]";
    }

    std::string any(int depth) {
        // Past depth 4 the list and object cases cannot be drawn, which ends the recursion. any(3)
        // can thus add at most two levels of lists or objects, and any(0) at most five.
        switch (depth > 4 ? below(5) : below(7)) {
        case 0: return number();
        case 1: return string();
        case 2: return coin() ? "true" : "false";
        case 3: return "null";
        case 4: return coin() ? "NaN" : "-Infinity";
        case 5: return list(4, [&] { return any(depth + 1); });
        default: {
            std::string s = "{" + ws();
            const std::size_t n = below(4);
            for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + string() + ws() + ":" + ws() + any(depth + 1);
            return s + "}";
        }
        }
    }

    // A number list that now and then holds a value its field refuses.
    std::string numbers(std::size_t max) {
        return list(max, [&] {
            if (coin(40)) return any(3);
            return coin(30) ? std::string(coin() ? "NaN" : "Infinity") : number();
        });
    }
    std::string texts(std::size_t max) {
        return list(max, [&] { return coin(50) ? any(3) : string(); });
    }

    std::string member() {
        // Keys are drawn independently, so one request can hold the same field twice and be
        // refused as a duplicate.
        static const char* const NUMBER_KEYS[] = {"values", "x", "y_values", "sizes", "open", "field"};
        static const char* const TEXT_KEYS[] = {"labels", "parents", "categories", "words", "color_groups"};
        static const char* const SCALAR_KEYS[] = {
            "width", "height", "color_hex", "bins", "max_points", "orientation_option", "voxel_size", "value"};
        // Cases 1 and 2 share a body, as do 3 and 4, which gives the number lists and text lists
        // twice the weight of the other kinds.
        switch (below(11)) {
        case 0: return "\"title\":" + ws() + (coin(20) ? any(2) : string());
        case 1:
        case 2: return "\"" + std::string(NUMBER_KEYS[below(std::size(NUMBER_KEYS))]) + "\":" + ws() + numbers(40);
        case 3:
        case 4: return "\"" + std::string(TEXT_KEYS[below(std::size(TEXT_KEYS))]) + "\":" + ws() + texts(30);
        case 5: return "\"" + std::string(SCALAR_KEYS[below(std::size(SCALAR_KEYS))]) + "\":" + ws() + number();
        case 6: return "\"series\":" + list(4, [&] { return numbers(8); });
        case 7: return "\"mesh_i\":" + list(6, [&] { return number(); });
        // number() also yields fractions, which the integer list mesh_i refuses, so conversion
        // faults occur even without a mutation.
        case 8: return std::string(coin() ? "\"gridlines\":" : "\"show_points\":") + (coin(6) ? any(2) : "true");
        case 9: return "\"palette\":" + list(4, [&] { return number(); });
        default: return string() + ":" + ws() + any(1);
        }
    }

    std::string request() {
        std::string s = ws() + "{" + ws();
        const std::size_t n = below(7);
        for (std::size_t i = 0; i < n; ++i) s += (i ? "," + ws() : "") + member() + ws();
        return s + "}" + ws();
    }

    // One to three random edits: a byte replaced by one that matters to the
    // reader, a byte dropped or added, the text cut short, a piece repeated.
    std::string mutate(std::string s) {
        // The high bytes include UTF-8 lead and continuation bytes and some that are never valid,
        // so edits can break a character. The entries are one byte each with no terminator, so
        // sizeof is the entry count.
        static const char BYTES[] = {'"',    '\\',   '[',    ']',    '{',    '}',    ',',    ':',    '0',
                                     '9',    '-',    '+',    '.',    'e',    'E',    'n',    'u',    'N',
                                     'I',    ' ',    '\n',   '\x01', '\x1f', '\x7f', '\x80', '\xbf', '\xc0',
                                     '\xc3', '\xe2', '\xed', '\xf0', '\xf4', '\xf5', '\xff'};
        const std::size_t edits = 1 + below(3);
        // Cutting at 0 empties the text; the check then ends the loop before below(0) is called.
        for (std::size_t k = 0; k < edits && !s.empty(); ++k) {
            const std::size_t at = below(s.size());
            switch (below(5)) {
            case 0: s[at] = BYTES[below(sizeof BYTES)]; break;
            case 1: s.erase(at, 1); break;
            case 2: s.insert(at, 1, BYTES[below(sizeof BYTES)]); break;
            case 3: s.resize(at); break;
            default: {
                const std::size_t len = std::min<std::size_t>(1 + below(12), s.size() - at);
                s.insert(below(s.size()), s.substr(at, len));
            }
            }
        }
        return s;
    }

private:
    // Shared by all draws, so an added or removed draw changes the texts that follow it for the
    // same seed.
    std::mt19937_64 rng_;
};

TEST(ReaderDifferential, GeneratedRequestsAndTheirMutations) {
    Gen gen(20261217);
    std::size_t refusals = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string text = gen.request();
        ASSERT_TRUE(agree(text)) << text;
        for (int m = 0; m < 4; ++m) {
            // Each of the four starts from the unedited text, so edits do not pile up beyond the
            // three of one mutate() call.
            const std::string bad = gen.mutate(text);
            ASSERT_TRUE(agree(bad)) << bad;
            // A mutated text can still be valid, so refusals are counted here and not demanded one
            // by one: more than 1000 of the 16000 must occur.
            refusals += refused(bad);
        }
    }
    // The mutations reach the fault paths, not only the good ones.
    EXPECT_GT(refusals, 1000u);
}

TEST(ReaderDifferential, GeneratedValuesAsWholeTexts) {
    Gen gen(7);
    for (int i = 0; i < 4000; ++i) {
        // Six of the seven kinds drawn here are no object, which a request has to be, so this
        // mainly exercises top-level type faults and the whole-text reader.
        const std::string text = gen.any(0);
        ASSERT_TRUE(agree(text)) << text;
        const std::string bad = gen.mutate(text);
        ASSERT_TRUE(agree(bad)) << bad;
    }
}

TEST(ReaderDifferential, EveryPrefixOfARequest) {
    const std::string text =
        R"({"title":"T\u00e9\ud83d\ude00 \"x\"","labels":["a","\u20ac","\xc3\xa9",""],"values":[1,-2.5,3e2,-0,)"
        R"(18446744073709551616,1.7976931348623157e308,4.9e-324],"mesh_i":[1,-2],"series":[[1],[]],)"
        R"("width":900,"gridlines":true,"other":{"k":[null,false,{"d":"\/"}]}} )";
    // The bound is inclusive, so the empty text and the uncut one are compared too.
    for (std::size_t n = 0; n <= text.size(); ++n) ASSERT_TRUE(agree(text.substr(0, n))) << n;
}

TEST(ReaderDifferential, InvalidUtf8AtEveryOffsetOfABlock) {
    // Overlong forms (c0 af), a surrogate (ed a0 80), a value above U+10FFFF (f4 90 80 80),
    // cut-off sequences, a lone continuation byte, and a lead byte followed by plain ASCII.
    static const char* const BAD[] = {
        "\xff", "\xc0\xaf", "\xc1\xbf",     "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",
        "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\x80",         "\xc3\x28"};
    for (const char* bad : BAD) {
        // 40 offsets put the bad bytes at each position of an 8, 16 or 32 byte block and, for
        // longer sequences, across the edge to the next.
        for (std::size_t off = 0; off < 40; ++off) {
            const std::string body = std::string(off, 'a') + bad + std::string(20, 'b');
            for (const std::string& text : {R"({"title":")" + body + R"("})", R"({"labels":["x",")" + body + R"("]})",
                                            R"({"other":")" + body + R"("})", R"({")" + body + R"(":1})"}) {
                ASSERT_TRUE(agree(text)) << off;
                // Agreement alone would hold if both readers let the bytes through. The value of
                // `other` is dropped, yet its bytes must be refused as well, so skipped strings
                // are checked too.
                ASSERT_TRUE(refused(text)) << off;
            }
        }
    }
}

TEST(ReaderDifferential, EscapesCutAtBlockEdges) {
    static const char* const CUT[] = {"\\",         "\\u",           "\\u00",    "\\u00e",  "\\ud83d", "\\ud83d\\",
                                      "\\ud83d\\u", "\\ud83d\\ude0", "\\ud83dx", "\\ude00", "\\x",     "\\ud83d\\u0041",
                                      "\\uZZZZ"};
    for (const char* cut : CUT) {
        for (std::size_t off = 0; off < 40; ++off) {
            const std::string head = std::string(off, 'a') + cut;
            // The first and last text end right after the cut. The others go on: an x can meet an
            // unfinished escape, and in the labels text a trailing backslash swallows the quote
            // and leaves the string open.
            for (const std::string& text : {R"({"title":")" + head, R"({"title":")" + head + R"(x"})",
                                            R"({"labels":[")" + head + R"("]})", R"({"k":")" + head})
                ASSERT_TRUE(agree(text)) << text;
        }
    }
}

TEST(ReaderDifferential, HostileSizes) {
    // 400 sevens are about 7.8e399, beyond a double, yet with e-400 the value is about 0.78 and
    // fits, so the exponent has to be applied before the range is judged.
    const std::string long_digits(400, '7');
    const std::string big_string = std::string(5'000'000, 'x') + "\\n\\u00e9" + std::string(5'000'000, 'y');
    // The 100,000 brackets lie far beyond the limit of 127 levels: the reader has to stop with a
    // fault there and not use up the stack.
    const std::vector<std::string> texts = {
        R"({"values":[)" + long_digits + "]}",
        R"({"values":[0.)" + long_digits + "]}",
        R"({"values":[)" + long_digits + "e-400]}",
        R"({"values":[1)" + std::string(399, '0') + "]}",
        R"({"values":[0.)" + std::string(399, '0') + "1]}",
        R"({"mesh_i":[)" + long_digits + "]}",
        R"({"other":)" + long_digits + "}",
        R"({"title":")" + big_string + R"("})",
        R"({"title":")" + big_string,
        R"({"labels":[")" + big_string + R"("]})",
        R"({"other":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
        R"({"values":)" + std::string(100'000, '[') + "}",
        std::string(100'000, '['),
        std::string(100'000, '{'),
        R"({"values":[NaN,Infinity,-Infinity,-NaN]})",
        R"({"values":[+Infinity]})",
        R"({"values":[nan]})",
        R"({"values":[NaN1]})",
        R"({"values":[Infinity_]})",
        R"({"mesh_i":[-NaN]})",
        R"({"title":"NaN \" Infinity"})",
        "NaN",
        "-Infinity",
    };
    // The message is cut to 80 bytes because some texts exceed ten million.
    for (const std::string& text : texts) ASSERT_TRUE(agree(text)) << text.substr(0, 80);
}

// Large flat lists, the shape of big chart requests, at every length near the
// block sizes of the scans.
TEST(ReaderDifferential, FlatListsOfEveryShortLength) {
    Gen gen(3);
    for (std::size_t n = 0; n < 70; ++n) {
        std::string values = "[", labels = "[";
        for (std::size_t i = 0; i < n; ++i) {
            // A drawn number can be out of range, and then the whole text is refused; the two
            // readers must still agree on the fault and its position.
            values += (i ? "," : "") + gen.number();
            labels += (i ? "," : "") + gen.string();
        }
        const std::string text = R"({"values":)" + values + R"(],"labels":)" + labels + "]}";
        ASSERT_TRUE(agree(text)) << text;
    }
}

}  // namespace
}  // namespace tarn::chart_input
