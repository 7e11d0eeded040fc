// The strict request record: read whole or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ml/bindings/strict_record.h"

namespace helpers = tarn::ml::helpers;

namespace {

// What one text yields, field by field. The name "-" and the count 9 are start values the cases do
// not send, so a field that was left alone can be told from one that was read.
struct Read {
    bool ok = false;
    std::string name = "-";
    std::vector<double> numbers;
    std::vector<std::int32_t> labels;
    std::uint64_t count = 9;
    bool flag = false;
    helpers::Matrix rows;
};

// Fields read before a fault may already be filled in, so the result means something only when ok
// is true.
Read read(const std::string& text) {
    // The position of a name here is the number handed to the callback, so this order and the
    // switch below must change together; the default branch stands for the last name, "rows".
    constexpr std::string_view KEYS[] = {"name", "numbers", "labels", "count", "flag", "rows"};
    Read r;
    helpers::StrictRecord rec(text);
    r.ok = rec.read(KEYS, [&](std::size_t key) {
        switch (key) {
        case 0: return rec.text(r.name);
        case 1: return rec.numbers(r.numbers);
        case 2: return rec.int32s(r.labels);
        case 3: return rec.count(r.count);
        case 4: return rec.flag(r.flag);
        default: return rec.rows(r.rows);
        }
    });
    return r;
}

TEST(StrictRecord, VoidsOnAnyFault) {
    // 128 nested arrays, one level more with the object around them. They are placed under an
    // unknown key, so a value that is skipped is still held to the depth limit.
    const std::string deep = std::string(128, '[') + std::string(128, ']');
    // Most texts differ from a readable one in a single point. The numbers sit just outside their
    // types: 2147483648 and -2147483649 for 32 bits, 18446744073709551616 for 64, and 1e400 beyond
    // a double. A count must be written as a plain whole number, so 3.0 and -0 fail too.
    for (const std::string& text : std::vector<std::string>{"",
                                                            " ",
                                                            "[]",
                                                            "null",
                                                            "\"x\"",
                                                            "{",
                                                            R"({"name":"a"} {})",
                                                            R"({"name":"a","name":"b"})",
                                                            R"({"name":1})",
                                                            R"({"numbers":[1,"2"]})",
                                                            R"({"numbers":[1,null]})",
                                                            R"({"labels":[1.0]})",
                                                            R"({"labels":[2147483648]})",
                                                            R"({"labels":[-2147483649]})",
                                                            R"({"count":-1})",
                                                            R"({"count":-0})",
                                                            R"({"count":3.0})",
                                                            R"({"count":"5"})",
                                                            R"({"count":18446744073709551616})",
                                                            R"({"flag":1})",
                                                            R"({"rows":[1,2]})",
                                                            R"({"rows":[[1],null]})",
                                                            R"({"numbers":[1e400]})",
                                                            R"({"other":)" + deep + "}",
                                                            R"({"numbers":[NaN]})",
                                                            R"({"name":nul})",
                                                            R"({"numbers":[1,]})"})
        EXPECT_FALSE(read(text).ok) << text;
}

TEST(StrictRecord, ReadsKnownKeysAndSkipsTheRest) {
    // The name inside the first "other" is not taken for the record's own, and "other" may come
    // twice, whereas a known key given twice voids the record.
    const Read r =
        read(R"( {"other":{"name":[1,{"a":null}]},"name":"n\u00e9","numbers":[1,-2.5,3e2],"labels":[-2147483648,7],)"
             R"("count":18446744073709551615,"flag":true,"rows":[[1,2],[3],[4,5,6]],"other":0} )");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.name, "n\xc3\xa9");
    EXPECT_EQ(r.numbers, (std::vector<double>{1, -2.5, 300}));
    // The smallest 32-bit value is written as a difference because 2147483648 itself does not fit
    // an int.
    EXPECT_EQ(r.labels, (std::vector<std::int32_t>{-2147483647 - 1, 7}));
    EXPECT_EQ(r.count, 18446744073709551615ULL);
    EXPECT_TRUE(r.flag);
    EXPECT_EQ(r.rows.rows, 3u);
    // The first row sets the width of 2: [3] is padded to 3, 0 and [4,5,6] loses its 6.
    EXPECT_EQ(r.rows.cols, 2u);
    EXPECT_EQ(r.rows.values, (std::vector<double>{1, 2, 3, 0, 4, 5}));

    // Null for a whole key counts as not given and leaves the start value, unlike null inside a
    // list, which voids the record. The empty first row sets the width to 0, so the 1 in the
    // second row is dropped while both rows are still counted.
    const Read nulls = read(R"({"name":null,"count":null,"rows":[[],[1]]})");
    ASSERT_TRUE(nulls.ok);
    EXPECT_EQ(nulls.name, "-");
    EXPECT_EQ(nulls.count, 9u);
    EXPECT_EQ(nulls.rows.rows, 2u);
    EXPECT_EQ(nulls.rows.cols, 0u);
    EXPECT_TRUE(nulls.rows.values.empty());
}

}  // namespace
