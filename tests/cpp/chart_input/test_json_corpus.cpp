// The public JSON conformance corpus (tests/data/jsontestsuite/, MIT licence)
// through the whole-text reader and the request reader. Its file names say
// what a reader must do: y_ documents are read, n_ documents refused, i_
// documents either way. Every document goes in four ways: as a whole text
// (`json::parse`), as a request, and as the value of a request member that
// the reader steps over (`extra`), reads as numbers (`values`) or reads as
// texts (`labels`); the last two take the reader's fast paths for lists.
//
// Where this reader's own rules decide:
//
// | documents                                   | corpus  | here                                     |
// |---------------------------------------------|---------|------------------------------------------|
// | n_number_NaN, n_number_-NaN,                | refuse  | refused as a whole text; inside a        |
// | n_number_infinity, n_number_minus_infinity  |         | request read as 0 (-NaN as -0): callers  |
// |                                             |         | send these tokens, the request reader    |
// |                                             |         | cleans them up first                     |
// | i_ numbers below the range of a double      | either  | read as 0                                |
// | i_ integers beyond 64 bits                  | either  | read as the nearest double               |
// | i_ numbers beyond the range of a double     | either  | refused: "number out of range"           |
// | i_ strings that are not well-formed UTF-8,  | either  | refused: every text a value holds is     |
// | lone or inverted surrogate escapes          |         | valid UTF-8                              |
// | i_ documents in UTF-16 or with a UTF-8 BOM  | either  | refused: "expected value"                |
// | i_structure_500_nested_arrays               | either  | refused: nesting stops at 127 levels     |
//
// The test for the i_ documents holds the decision for each one, so a change
// of rule shows up here.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"
#include "oracle/compare.h"
#include "services/plot/chart_input/parse.h"

namespace tarn::chart_input {
namespace {

namespace fs = std::filesystem;

struct Doc {
    std::string name;  // without ".json"
    std::string text;
};

// The documents whose names start with `prefix`, in name order.
std::vector<Doc> corpus(std::string_view prefix) {
    std::vector<Doc> docs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(TARN_JSON_CORPUS_DIR, ec)) {
        const std::string file = e.path().filename().string();
        if (!e.is_regular_file() || !file.starts_with(prefix) || !file.ends_with(".json")) continue;
        std::ifstream in(e.path(), std::ios::binary);
        docs.push_back({file.substr(0, file.size() - 5), {std::istreambuf_iterator<char>(in), {}}});
    }
    std::sort(docs.begin(), docs.end(), [](const Doc& a, const Doc& b) { return a.name < b.name; });
    return docs;
}

struct Answer {
    bool read = false;
    ChartRequest request;
    json::Error error;
};

Answer request(std::string_view text) {
    Answer a;
    a.read = read_request(text, a.request, a.error);
    return a;
}

std::string member(std::string_view key, std::string_view doc) {
    return "{\"" + std::string(key) + "\":" + std::string(doc) + "}";
}

bool all_of_kind(const json::Array& items, bool (json::Value::*is)() const) {
    return std::all_of(items.begin(), items.end(), [&](const json::Value& v) { return (v.*is)(); });
}

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(JsonCorpus, IsThere) {
    EXPECT_EQ(corpus("y_").size(), 95u) << TARN_JSON_CORPUS_DIR;
    EXPECT_EQ(corpus("n_").size(), 188u);
    EXPECT_EQ(corpus("i_").size(), 35u);
}

TEST(JsonCorpus, AcceptedDocumentsAreRead) {
    for (const Doc& doc : corpus("y_")) {
        SCOPED_TRACE(doc.name);
        json::Error error;
        const std::optional<json::Value> value = json::parse(doc.text, &error);
        ASSERT_TRUE(value) << error.text();

        const Answer extra = request(member("extra", doc.text));
        EXPECT_TRUE(extra.read) << extra.error.text();

        // A document that is no object is no request: refused for its type,
        // never for its syntax.
        if (!value->is_object()) {
            const Answer whole = request(doc.text);
            EXPECT_FALSE(whole.read);
            EXPECT_TRUE(whole.error.message.starts_with("invalid type: ")) << whole.error.text();
        }

        // Lists of numbers and lists of texts read into the request's own
        // fields exactly as the whole-text reader reads them.
        if (!value->is_array()) continue;
        const json::Array& items = value->as_array();
        if (all_of_kind(items, &json::Value::is_number)) {
            const Answer a = request(member("values", doc.text));
            ASSERT_TRUE(a.read && a.request.args.values) << a.error.text();
            ASSERT_EQ(a.request.args.values->size(), items.size());
            for (std::size_t i = 0; i < items.size(); ++i)
                EXPECT_TRUE(same_bits((*a.request.args.values)[i], items[i].as_double())) << "item " << i;
        }
        if (all_of_kind(items, &json::Value::is_string)) {
            const Answer a = request(member("labels", doc.text));
            ASSERT_TRUE(a.read && a.request.args.labels) << a.error.text();
            ASSERT_EQ(a.request.args.labels->size(), items.size());
            for (std::size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ((*a.request.args.labels)[i], items[i].as_string()) << "item " << i;
        }
    }
}

// The non-finite tokens the request reader cleans up (see the table above):
// the first value each document gives inside a request.
struct Cleaned {
    std::string_view doc;
    double value;
};
constexpr Cleaned CLEANED_IN_REQUESTS[] = {
    {"n_number_NaN", 0.0},
    {"n_number_-NaN", -0.0},
    {"n_number_infinity", 0.0},
    {"n_number_minus_infinity", 0.0},
};

const Cleaned* cleaned_in_requests(std::string_view name) {
    for (const Cleaned& c : CLEANED_IN_REQUESTS)
        if (c.doc == name) return &c;
    return nullptr;
}

TEST(JsonCorpus, RefusedDocumentsFailWithAFaultText) {
    for (const Doc& doc : corpus("n_")) {
        SCOPED_TRACE(doc.name);
        json::Error error;
        EXPECT_FALSE(json::parse(doc.text, &error));
        EXPECT_FALSE(error.message.empty());
        EXPECT_GE(error.line, 1u);

        const Answer whole = request(doc.text);
        EXPECT_FALSE(whole.read);
        EXPECT_FALSE(whole.error.message.empty());

        const Cleaned* cleaned = cleaned_in_requests(doc.name);
        for (std::string_view key : {"extra", "values", "labels"}) {
            if (cleaned != nullptr && key != "labels") continue;
            const Answer a = request(member(key, doc.text));
            EXPECT_FALSE(a.read) << "as " << key;
            EXPECT_FALSE(a.error.message.empty()) << "as " << key;
        }
        if (cleaned != nullptr) {
            const Answer a = request(member("values", doc.text));
            ASSERT_TRUE(a.read && a.request.args.values && a.request.args.values->size() == 1) << a.error.text();
            EXPECT_TRUE(same_bits(a.request.args.values->front(), cleaned->value));
        }
    }
}

// Each implementation-defined document and this reader's decision: read (with
// the first number, for lists of one number), or refused with this fault.
struct Decision {
    std::string_view doc;
    bool read;
    double first = 0.0;
    std::string_view fault = {};
};

// clang-format off
constexpr Decision IMPLEMENTATION_DEFINED[] = {
    {"i_number_double_huge_neg_exp",                 true,  0.0},
    {"i_number_real_underflow",                      true,  0.0},
    {"i_number_too_big_neg_int",                     true,  -1.2312312312312312e29},
    {"i_number_too_big_pos_int",                     true,  1e20},
    {"i_number_very_big_negative_int",               true,  -2.374623746732769e47},
    {"i_number_huge_exp",                            false, 0, "number out of range"},
    {"i_number_neg_int_huge_exp",                    false, 0, "number out of range"},
    {"i_number_pos_double_huge_exp",                 false, 0, "number out of range"},
    {"i_number_real_neg_overflow",                   false, 0, "number out of range"},
    {"i_number_real_pos_overflow",                   false, 0, "number out of range"},
    {"i_object_key_lone_2nd_surrogate",              false, 0, "invalid unicode code point"},
    {"i_string_1st_surrogate_but_2nd_missing",       false, 0, "lone leading surrogate in hex escape"},
    {"i_string_1st_valid_surrogate_2nd_invalid",     false, 0, "lone leading surrogate in hex escape"},
    {"i_string_UTF-16LE_with_BOM",                   false, 0, "expected value"},
    {"i_string_UTF-8_invalid_sequence",              false, 0, "invalid unicode code point"},
    {"i_string_UTF8_surrogate_U+D800",               false, 0, "invalid unicode code point"},
    {"i_string_incomplete_surrogate_and_escape_valid", false, 0, "unexpected end of hex escape"},
    {"i_string_incomplete_surrogate_pair",           false, 0, "invalid unicode code point"},
    {"i_string_incomplete_surrogates_escape_valid",  false, 0, "lone leading surrogate in hex escape"},
    {"i_string_invalid_lonely_surrogate",            false, 0, "lone leading surrogate in hex escape"},
    {"i_string_invalid_surrogate",                   false, 0, "lone leading surrogate in hex escape"},
    {"i_string_invalid_utf-8",                       false, 0, "invalid unicode code point"},
    {"i_string_inverted_surrogates_U+1D11E",         false, 0, "invalid unicode code point"},
    {"i_string_iso_latin_1",                         false, 0, "invalid unicode code point"},
    {"i_string_lone_second_surrogate",               false, 0, "invalid unicode code point"},
    {"i_string_lone_utf8_continuation_byte",         false, 0, "invalid unicode code point"},
    {"i_string_not_in_unicode_range",                false, 0, "invalid unicode code point"},
    {"i_string_overlong_sequence_2_bytes",           false, 0, "invalid unicode code point"},
    {"i_string_overlong_sequence_6_bytes",           false, 0, "invalid unicode code point"},
    {"i_string_overlong_sequence_6_bytes_null",      false, 0, "invalid unicode code point"},
    {"i_string_truncated-utf-8",                     false, 0, "invalid unicode code point"},
    {"i_string_utf16BE_no_BOM",                      false, 0, "expected value"},
    {"i_string_utf16LE_no_BOM",                      false, 0, "expected value"},
    {"i_structure_500_nested_arrays",                false, 0, "recursion limit exceeded"},
    {"i_structure_UTF-8_BOM_empty_object",           false, 0, "expected value"},
};
// clang-format on

TEST(JsonCorpus, ImplementationDefinedDocumentsAsDecided) {
    for (const Doc& doc : corpus("i_")) {
        SCOPED_TRACE(doc.name);
        const auto d = std::find_if(std::begin(IMPLEMENTATION_DEFINED), std::end(IMPLEMENTATION_DEFINED),
                                    [&](const Decision& row) { return row.doc == doc.name; });
        ASSERT_NE(d, std::end(IMPLEMENTATION_DEFINED)) << "a new document: decide it in the table";
        json::Error error;
        const std::optional<json::Value> value = json::parse(doc.text, &error);
        const Answer values = request(member("values", doc.text));
        const Answer extra = request(member("extra", doc.text));
        // Whatever the decision, every road takes the same one.
        EXPECT_EQ(value.has_value(), d->read) << error.text();
        EXPECT_EQ(values.read, d->read) << values.error.text();
        EXPECT_EQ(extra.read, d->read) << extra.error.text();
        if (d->read) {
            ASSERT_TRUE(value && value->is_array() && value->as_array().size() == 1);
            EXPECT_TRUE(same_bits(value->as_array()[0].as_double(), d->first));
            ASSERT_TRUE(values.request.args.values && values.request.args.values->size() == 1);
            EXPECT_TRUE(same_bits(values.request.args.values->front(), d->first));
        } else {
            EXPECT_EQ(error.message, d->fault);
            EXPECT_EQ(values.error.message, d->fault);
            EXPECT_EQ(extra.error.message, d->fault);
        }
    }
}

// The reader as it stood before its fast paths gives the same answers on the
// whole corpus (the differential fuzzer starts from these documents too).
TEST(JsonCorpus, PreviousReaderAgrees) {
    for (std::string_view prefix : {"y_", "n_", "i_"}) {
        for (const Doc& doc : corpus(prefix)) {
            for (const std::string& text : {doc.text, member("values", doc.text), member("labels", doc.text)})
                EXPECT_EQ(oracle::difference(text), "") << doc.name << " as " << text.substr(0, 12);
        }
    }
}

}  // namespace
}  // namespace tarn::chart_input
