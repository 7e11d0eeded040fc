/*
 * Two tables of CSV texts drive `parse_csv`: one compares the headers, fields and numeric column
 * names it returns, the other the full message of the `CsvError` it throws. The last test asks
 * `load_csv` for paths that can't be read and compares those messages in the same way. Each row of
 * a table is a test of its own, so one failing text doesn't hide the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/data/generic/loader.h"

namespace loader = tarn::loader;

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ParseCase {
    const char* what;
    std::string text;
    std::vector<std::string> headers;
    Rows rows;
    // Names of the columns expected to count as numbers, in header order. One word among the
    // fields rules a column out, but empty fields don't: after "1,," and ",2," both x and y are
    // numeric, while z, with nothing but empty fields, is not.
    std::vector<std::string> numeric;
};

class CsvParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, ReadsHeaderRecordsAndNumericColumns) {
    const ParseCase& c = GetParam();
    const loader::CsvData d = loader::parse_csv(c.text);
    EXPECT_EQ(d.headers, c.headers) << c.what;
    // Sized from the parser's own record count, so a missing or extra record shows up as unequal
    // rows.
    Rows rows(d.row_count());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t k = 0; k < d.headers.size(); ++k) rows[r].emplace_back(d.field(r, k));
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(d.numeric, c.numeric) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, CsvParse, ::testing::Values(
    ParseCase{"empty", "", {}, {}, {}},
    ParseCase{"header only", "a,b\n", {"a", "b"}, {}, {}},
    ParseCase{"numbers", "x,y\n1,2.5\n3,-4e1\n", {"x", "y"}, {{"1", "2.5"}, {"3", "-4e1"}}, {"x", "y"}},
    ParseCase{"a word among them is text", "x,y\n1,a\n2,\n", {"x", "y"}, {{"1", "a"}, {"2", ""}}, {"x"}},
    ParseCase{"empty fields among numbers", "x,y,z\n1,,\n,2,\"\"\n", {"x", "y", "z"},
              {{"1", "", ""}, {"", "2", ""}}, {"x", "y"}},
    ParseCase{"nan and inf", "v\nnan\ninf\n", {"v"}, {{"nan"}, {"inf"}}, {"v"}},
    ParseCase{"leading space", "v\n 1\n", {"v"}, {{" 1"}}, {}},
    ParseCase{"blank lines", "v\n1\n\n\r\n2", {"v"}, {{"1"}, {"2"}}, {"v"}},
    ParseCase{"crlf and bom", "\xEF\xBB\xBFid,n\r\n1,2\r\n", {"id", "n"}, {{"1", "2"}}, {"id", "n"}},
    ParseCase{"lone cr", "a\r1\r2", {"a"}, {{"1"}, {"2"}}, {"a"}},
    ParseCase{"quotes", "a,b\n\"x,\ny\",\"say \"\"hi\"\"\"\n\"3\",q\"r\n", {"a", "b"},
              {{"x,\ny", "say \"hi\""}, {"3", "q\"r"}}, {}},
    ParseCase{"quoted number", "a\n\"3\"\n", {"a"}, {{"3"}}, {"a"}},
    ParseCase{"unclosed quote runs to the end", "a,b\n1,\"x\n2,3\n", {"a", "b"}, {{"1", "x\n2,3\n"}}, {"a"}},
    ParseCase{"repeated name keeps the rightmost for typing", "a,a\n1,x\n", {"a", "a"}, {{"1", "x"}}, {}}));
// clang-format on

struct ErrorCase {
    std::string text;
    std::string message;
};

class CsvErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CsvErrors, NameRecordLineAndByte) {
    try {
        loader::parse_csv(GetParam().text);
        FAIL() << "no error";
    } catch (const loader::CsvError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, CsvErrors, ::testing::Values(
    ErrorCase{"a,b\n1,2,3\n",
              "CSV error: record 1 (line: 2, byte: 4): found record with 3 fields, but the previous record has 2 fields"},
    ErrorCase{"a,b\n\"1\n\",2\n\n5\n",
              "CSV error: record 2 (line: 5, byte: 12): found record with 1 fields, but the previous record has 2 fields"},
    ErrorCase{"a,b\n1,x\xff" "y\n",
              "CSV parse error: record 1 (line 2, field: 1, byte: 4): invalid utf-8: invalid UTF-8 in field 1 near byte index 1"},
    ErrorCase{"ok,\xc3\n",
              "CSV parse error: record 0 (line 1, field: 1, byte: 0): invalid utf-8: invalid UTF-8 in field 1 near byte index 0"}));
// clang-format on

TEST(CsvLoad, FileErrorsAreTheSystemsMessages) {
    const auto message = [](const std::string& path) {
        try {
            loader::load_csv(path);
        } catch (const loader::CsvError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("/nonexistent/file.csv"), "No such file or directory (os error 2)");
    EXPECT_EQ(message("/"), "Is a directory (os error 21)");
    // The explicit length keeps the NUL and the "b" in the path; built from the literal alone, the
    // string would end after "a".
    EXPECT_EQ(message(std::string("a\0b", 3)), "file name contained an unexpected NUL byte");
}

}  // namespace
