#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <thread>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "kit/numread.h"
#include "services/data/generic/csv_reader.h"
#include "support/temp_folder.h"

namespace loader = tarn::loader;
namespace generic = tarn::generic;

namespace {

using generic::ColumnType;
using tarn::kit::read_decimal;
using generic::TypingRule;

// What a read gives: every header, and every column's type and cells (texts
// as they stand, numbers by their bits).
std::vector<std::vector<std::string>> described(const loader::TypedRecords& r) {
    std::vector<std::vector<std::string>> out;
    out.emplace_back(r.headers.begin(), r.headers.end());
    for (const generic::TypedColumn& column : r.columns) {
        std::vector<std::string>& cells = out.emplace_back(1, std::to_string(static_cast<int>(column.type)));
        switch (column.type) {
        case ColumnType::Numbers:
            EXPECT_EQ(column.numbers.size(), r.rows);
            for (double x : column.numbers) cells.push_back(std::to_string(std::bit_cast<std::uint64_t>(x)));
            break;
        case ColumnType::Flags:
            EXPECT_EQ(column.flags.size(), r.rows);
            for (std::uint8_t b : column.flags) cells.push_back(std::to_string(b));
            break;
        case ColumnType::Texts:
            EXPECT_EQ(column.texts.cells.size(), r.rows);
            cells.insert(cells.end(), column.texts.cells.begin(), column.texts.cells.end());
            break;
        default: break;
        }
    }
    return out;
}

// What the record reader gives, or its fault's message.
std::vector<std::vector<std::string>> outcome(const std::string& text, std::size_t pieces, std::string& fault,
                                              TypingRule rule = TypingRule::Texts) {
    fault.clear();
    try {
        return described(loader::read_typed(
            text, {.skip_bom = true, .pieces = pieces, .typing = rule, .rightmost_of_each_name = true}));
    } catch (const loader::CsvError& e) {
        fault = e.what();
    }
    return {};
}

// The same outcome typed after the cut, from the texts alone: the table's
// rule (numbers when every non-empty field reads as one and one is
// non-empty, the empty ones NaN) or the frame's (flags when every non-empty
// field is true or false and one is non-empty, numbers when every non-empty
// one reads as a number, the empty ones NaN).
std::vector<std::vector<std::string>> typed_after(std::vector<std::vector<std::string>> texts, TypingRule rule) {
    if (texts.empty() || rule == TypingRule::Texts) return texts;
    const std::vector<std::string> headers = texts[0];
    const std::vector<std::size_t> rightmost = loader::rightmost_field_of(headers);
    for (std::size_t k = 0; k < headers.size(); ++k) {
        std::vector<std::string>& column = texts[k + 1];
        if (rightmost[k] != k) {
            column = {std::to_string(static_cast<int>(ColumnType::Unused))};
            continue;
        }
        const std::span<const std::string> cells(column.begin() + 1, column.end());
        const auto all = [&](auto&& ok) { return std::all_of(cells.begin(), cells.end(), ok); };
        const bool blank = all([](const std::string& t) { return t.empty(); });
        const bool flags = rule == TypingRule::Frame && !blank &&
                           all([](const std::string& t) { return t.empty() || generic::flag_word(t) >= 0; });
        const bool numbers = (rule == TypingRule::Frame || !blank) &&
                             all([](const std::string& t) { return t.empty() || read_decimal(t); });
        std::vector<std::string> typed{std::to_string(static_cast<int>(
            flags ? ColumnType::Flags : numbers ? ColumnType::Numbers : ColumnType::Texts))};
        for (const std::string& t : cells) {
            const double x = t.empty() ? std::numeric_limits<double>::quiet_NaN() : read_decimal(t).value_or(0);
            typed.push_back(flags     ? std::to_string(generic::flag_word(t) == 1 ? 1 : 0)
                            : numbers ? std::to_string(std::bit_cast<std::uint64_t>(x))
                                      : t);
        }
        column = typed;
    }
    return texts;
}

// A record of one field per theme, drawn from shapes that exercise the
// dialect: quoted commas and line breaks, doubled quotes, text after a
// closing quote, CR LF and lone CR line ends, blank lines, and now and then a
// quote in the middle of an unquoted field (which breaks the quote parity).
// A column's theme keeps it to numbers or to flags (empty fields included),
// but for a field of any shape now and then, which turns it to texts late.
std::string record(std::mt19937& rng, const std::vector<int>& themes, bool strays) {
    static const std::vector<std::vector<const char*>> SHAPES = {
        {"plain", "12.5", "", "\"a,b\"", "\"line\nbreak\"", "\"say \"\"hi\"\"\"", "\"x\"tail", "\"\r\n\"",
         "\xc3\xa9t\xc3\xa9", "\"\"", "-0", "TRUE", "1e5", "\"7\"", "nan", "false"},
        {"12.5", "-0", "1e5", "\"7\"", "nan", "0.30000000000000004", "-1.2345678901234567e-300", ""},
        {"TRUE", "false", "\"True\"", ""}};
    static const char* const ENDS[] = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n"};
    std::string out;
    for (std::size_t f = 0; f < themes.size(); ++f) {
        if (f > 0) out += ',';
        const auto& shapes = SHAPES[rng() % 200 == 0 ? 0 : themes[f]];
        out += strays && rng() % 9 == 0 ? "a\"b" : shapes[rng() % shapes.size()];
    }
    return out + ENDS[rng() % std::size(ENDS)];
}

TEST(CsvReaderPieces, AnyCutReadsAsOneRun) {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        std::vector<int> themes(1 + rng() % 4);
        for (int& t : themes) t = static_cast<int>(rng() % 3);
        const bool strays = round % 3 == 0;
        std::string text = round % 5 == 0 ? "\xEF\xBB\xBF" : "";
        for (int r = 0, n = static_cast<int>(rng() % 60); r <= n; ++r) text += record(rng, themes, strays);
        switch (round % 7) {
        case 1: text += "\"unclosed, to the end\n"; break;  // an open quote at the end
        case 2: {                                             // one field too many
            std::vector<int> wider = themes;
            wider.push_back(0);
            text += record(rng, wider, false);
            break;
        }
        case 3: text.insert(text.size() / 2, "\xff"); break;          // invalid UTF-8 somewhere
        default: break;
        }
        std::string text_fault;
        const auto texts = outcome(text, 1, text_fault);
        for (TypingRule rule : {TypingRule::Texts, TypingRule::Numbers, TypingRule::Frame}) {
            std::string one_fault, cut_fault;
            const auto one = outcome(text, 1, one_fault, rule);
            ASSERT_EQ(one_fault, text_fault) << "round " << round;
            ASSERT_EQ(one, typed_after(texts, rule)) << "round " << round;
            for (std::size_t pieces : {2, 3, 7, 16}) {
                const auto cut = outcome(text, pieces, cut_fault, rule);
                ASSERT_EQ(cut_fault, one_fault) << "round " << round << " pieces " << pieces;
                ASSERT_EQ(cut, one) << "round " << round << " pieces " << pieces;
            }
        }
    }
}

// The dialect read the plainest way, a byte at a time: the records' fields.
std::vector<std::vector<std::string>> dialect_records(std::string_view text) {
    std::vector<std::vector<std::string>> out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto line_end = [&](std::size_t k) { return text[k] == '\n' || text[k] == '\r'; };
    while (i < n) {
        if (line_end(i)) {  // a blank line
            ++i;
            continue;
        }
        std::vector<std::string>& fields = out.emplace_back();
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                for (++i; i < n; ++i) {
                    if (text[i] != '"') {
                        field += text[i];
                    } else if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
            }
            for (; i < n && text[i] != ',' && !line_end(i); ++i) field += text[i];
            fields.push_back(field);
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < n) i += text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
            break;
        }
    }
    return out;
}

// Records of every shape, mostly of simple fields (quoted whole or holding
// no quote, some longer than a block of 64 bytes, some reaching across one),
// among doubled quotes, quoted line breaks, text after a closing quote,
// stray quotes, CR LF and lone CR ends and blank lines: read as the dialect
// reads them, in one run and in pieces; a text of records of other widths
// is refused.
TEST(CsvReaderRecords, EveryShapeReadsAsTheDialectSays) {
    std::mt19937 rng(23);
    static const char* const SIMPLE[] = {"\"1000\"", "\"valley-248\"", "\"-0.38627405495549383\"", "\"\"", "x",
                                         "12.5", "", "\"a,b\"", "\"t\xc3\xa9\"",
                                         "\"a long quoted text, with commas, that runs past a block of sixty-four bytes\"",
                                         "an unquoted text that also runs well past one block of sixty-four bytes"};
    static const char* const ODD[] = {"\"say \"\"hi\"\"\"", "\"line\nbreak\"", "\"x\"tail", "a\"b", "\"\r\n\"",
                                      "\"\"\"", "b\"", "\"unclosed"};
    static const char* const ENDS[] = {"\n", "\n", "\n", "\r\n", "\r", "\n\n"};
    for (int round = 0; round < 400; ++round) {
        const std::size_t width = 1 + rng() % 5;
        const int odd_in = round % 4 == 0 ? 1000000 : 3 + static_cast<int>(rng() % 40);
        std::string text;
        const std::size_t rows = rng() % 80;
        for (std::size_t r = 0; r <= rows; ++r) {
            // Now and then a record one field short.
            const std::size_t fields = round % 9 == 1 && r == rows / 2 ? width - 1 : width;
            for (std::size_t f = 0; f < fields; ++f) {
                if (f > 0) text += ',';
                text += static_cast<int>(rng() % static_cast<unsigned>(odd_in)) == 0 ? ODD[rng() % std::size(ODD)]
                                                                                      : SIMPLE[rng() % std::size(SIMPLE)];
            }
            if (fields == 0 || r < rows || rng() % 2 == 0) text += ENDS[rng() % std::size(ENDS)];
        }
        const std::vector<std::vector<std::string>> records = dialect_records(text);
        bool even = !records.empty();
        for (const auto& fields : records) even = even && fields.size() == records[0].size();
        for (const std::size_t pieces : {std::size_t{1}, std::size_t{5}}) {
            std::optional<loader::Records> got;
            try {
                got = loader::read_records(text, {.skip_bom = false, .pieces = pieces});
            } catch (const loader::CsvError&) {
            }
            if (!even) {
                EXPECT_FALSE(got.has_value()) << "round " << round << "\n" << text;
                continue;
            }
            ASSERT_TRUE(got.has_value()) << "round " << round << "\n" << text;
            ASSERT_EQ(got->rows + 1, records.size()) << "round " << round;
            ASSERT_EQ(got->headers, records[0]) << "round " << round;
            for (std::size_t k = 0; k < got->fields.size(); ++k)
                for (std::size_t row = 0; row < got->rows; ++row)
                    ASSERT_EQ(got->fields[k].cells[row], records[row + 1][k])
                        << "round " << round << " pieces " << pieces << " row " << row << " field " << k << "\n"
                        << text;
        }
    }
}

// The strict line reading gives the record reader's answer or leaves the
// text to it: it takes only texts that both read alike.
TEST(CsvReaderUnquoted, StrictReadingGivesTheRecordReadersAnswerOrLeavesTheText) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"a,b\n1,x\n2,y\n", true},
        {"\xEF\xBB\xBF" "a,b\n1,2\n", true},          // the mark is no part of the first name
        {"a,b\n1,2\n\n\n", true},                     // line feeds at the end
        {"a,a,b\n1,2,3\n4,5,6", true},                // a repeated name; no line feed at the end
        {"a,b\n,\n,\n", true},                        // columns of empty fields only
        {"x,f\n1,true\n2,FALSE\nthree,\n", true},     // a column turning texts, one of flags
        {"\xc3\xa9,b\nt\xc3\xa9,1\n", true},          // valid UTF-8
        {"a,b\n1,-0\n1e5,0.30000000000000004\n", true},
        {"a\n\n1\n", false},                          // a blank line, one field wide
        {"a,b\n1,2\n\n3,4\n", false},
        {"\n\na,b\n1,2\n", false},                    // blank lines before the header
        {"a,b\r\n1,2\r\n", false},                    // CR LF line ends
        {"a,b\n1,2\r3,4\n", false},                   // a lone CR ends a record
        {"a,b\n1,\"2\"\n", false},                    // a quote
        {"a,b\n1\n", false},                          // a record too short
        {"a,b\n1,2,3\n", false},                      // too long
        {"a,b\n1,\xff\n", false},                     // invalid UTF-8 in a field
        {"\xff,b\n1,2\n", false},                     // in a name
        {"a,b\n", false},                             // no data record
        {"", false},
    };
    for (const Case& c : cases) {
        for (TypingRule rule : {TypingRule::Texts, TypingRule::Numbers, TypingRule::Frame}) {
            const std::optional<loader::TypedRecords> r =
                loader::read_unquoted(c.text, {.skip_bom = true, .typing = rule});
            ASSERT_EQ(r.has_value(), c.taken) << c.text;
            if (!r) continue;
            std::string fault;
            const auto want = outcome(c.text, 1, fault, rule);
            ASSERT_EQ(fault, "") << c.text;
            EXPECT_EQ(described(*r), want) << c.text;
        }
    }
}

// With CR LF line ends taken, the line reading still leaves every other CR
// to the record reader, wherever it falls among the 64 bytes looked at
// together (its line feed in the next 64, or a CR there instead).
TEST(CsvReaderUnquoted, CrLfLineEndsTakenEveryOtherCrLeft) {
    struct Ending {
        const char* end;
        bool taken;
    };
    const Ending endings[] = {{"\r\n", true}, {"\n", true}, {"\r", false}, {"\r\r\n", false}, {"\r,", false}};
    for (const Ending& e : endings) {
        for (std::size_t shift = 0; shift < 140; ++shift) {
            // The odd line end lands at byte `shift` of the rows, and the
            // text ends with CR LF line ends, taken when nothing else stops.
            std::string text = "a,b\r\n" + std::string(shift, 'x') + ",1" + e.end + "2,y\r\n";
            for (int row = 0; row < 40; ++row) text += std::to_string(row) + ",z\r\n";
            const std::optional<loader::TypedRecords> r =
                loader::read_unquoted(text, {.skip_bom = true, .typing = TypingRule::Frame, .cr_lf = true});
            ASSERT_EQ(r.has_value(), e.taken) << e.end << " at " << shift;
            if (!r) continue;
            std::string fault;
            EXPECT_EQ(described(*r), outcome(text, 1, fault, TypingRule::Frame)) << shift;
        }
    }
    // Without them taken, a CR LF text is the record reader's as before.
    EXPECT_FALSE(loader::read_unquoted("a,b\r\n1,2\r\n", {.skip_bom = true}).has_value());
}

// A text long enough to be cut into pieces, read both ways; columns that
// turn texts late (in a later piece) need their first rows' texts again.
TEST(CsvReaderUnquoted, PiecesOfALongTextReadAsTheRecordReaderReadsThem) {
    std::mt19937 rng(5);
    static const char* const NUMBERS[] = {"12.5", "-0", "1e5", "", "nan", "0.30000000000000004", "7"};
    static const char* const FLAGS[] = {"TRUE", "false", "", "True"};
    for (const std::size_t late : {std::size_t{0}, std::size_t{29'000}, std::size_t{59'999}}) {
        std::string text = "n,f,t,n\n";
        for (std::size_t row = 0; row < 60'000; ++row) {
            text += NUMBERS[rng() % std::size(NUMBERS)];
            text += ',';
            text += row == late ? "word" : FLAGS[rng() % std::size(FLAGS)];
            text += ",t\xc3\xa9" + std::to_string(rng() % 1000) + ',' + std::to_string(rng() % 100000) + '\n';
        }
        ASSERT_GT(text.size(), std::size_t{1'000'000});
        for (TypingRule rule : {TypingRule::Numbers, TypingRule::Frame}) {
            const std::optional<loader::TypedRecords> r =
                loader::read_unquoted(text, {.skip_bom = true, .typing = rule});
            ASSERT_TRUE(r.has_value());
            std::string fault;
            EXPECT_EQ(described(*r), outcome(text, 1, fault, rule)) << "late " << late;
            // A bad record anywhere leaves the whole text to the record reader.
            std::string bad = text;
            bad.insert(bad.find('\n', bad.size() * 3 / 4) + 1, "1,2\n");
            EXPECT_FALSE(loader::read_unquoted(bad, {.skip_bom = true, .typing = rule}).has_value());
        }
    }
}

// The outcome of a read right after buffers of the sizes it makes were
// filled with a stray pattern and let go: the allocator hands such a block
// out again, so a cell the read leaves unwritten shows the pattern.
std::vector<std::vector<std::string>> outcome_over_strays(const std::string& text, std::size_t rows,
                                                          std::size_t pieces, TypingRule rule) {
    static const std::string STRAY = "stray";
    {
        std::vector<std::vector<double>> numbers;
        std::vector<std::vector<std::string_view>> views;
        for (int k = 0; k < 8; ++k) {
            numbers.emplace_back(rows, -123.0);
            views.emplace_back(rows, std::string_view(STRAY));
        }
    }
    std::string fault;
    auto out = outcome(text, pieces, fault, rule);
    EXPECT_EQ(fault, "");
    return out;
}

TEST(CsvReaderPieces, EveryCellIsWrittenWhateverItsBufferHeldBefore) {
    // Columns that meet only empty fields in some pieces, empty fields before
    // their first value, a value that turns a column to texts late (its rows
    // before cut again), a column of empty fields only, and a first record
    // longer than the rest (a single run then grows its columns).
    const auto rows_of = [](std::size_t n, auto&& row) {
        std::string text = "a,b,c,d\n";
        for (std::size_t r = 0; r < n; ++r) text += row(r);
        return std::pair{text, n};
    };
    const std::vector<std::pair<std::string, std::size_t>> files = {
        rows_of(600, [](std::size_t r) { return (r < 300 ? std::string() : std::to_string(r)) + ",x,,1\n"; }),
        rows_of(600, [](std::size_t r) { return std::to_string(r) + "," + (r == 550 ? "word" : "2.5") + ",,\n"; }),
        rows_of(600, [](std::size_t r) { return std::string(r % 97 == 0 ? "" : "true") + ",\"q\",7,\n"; }),
        rows_of(600, [](std::size_t r) {
            return r == 0 ? "1234567890.125,longer text here,3.25,false\n" : "1,t,2,true\n";
        }),
    };
    for (const auto& [text, rows] : files) {
        std::string fault;
        const auto texts = outcome(text, 1, fault);
        for (TypingRule rule : {TypingRule::Texts, TypingRule::Numbers, TypingRule::Frame}) {
            const auto want = typed_after(texts, rule);
            for (std::size_t pieces : {1, 3, 7}) {
                ASSERT_EQ(outcome_over_strays(text, rows, pieces, rule), want)
                    << "rule " << static_cast<int>(rule) << " pieces " << pieces << "\n" << text.substr(0, 80);
            }
        }
    }
}

TEST(CsvReaderPieces, FaultsNameTheirRecordLineAndByteFromAnyPiece) {
    std::string text = "a,b\n";
    for (int r = 0; r < 40; ++r) text += "\"x\ny\",2\r\n";  // two lines per record
    const std::size_t byte = text.size();
    text += "1,2,3\n";
    for (int r = 0; r < 40; ++r) text += "5,6\n";
    const std::string message = "CSV error: record 41 (line: 82, byte: " + std::to_string(byte) +
                                "): found record with 3 fields, but the previous record has 2 fields";
    for (std::size_t pieces : {1, 4, 9}) {
        std::string fault;
        outcome(text, pieces, fault);
        EXPECT_EQ(fault, message) << pieces;
    }
}

TEST(CsvReaderPieces, ThreadsReadingAtOnceGetTheSameColumns) {
    // Eight callers at once share the worker pool; each read is its own.
    std::mt19937 rng(5);
    const std::vector<int> themes{1, 0, 2, 1};
    std::string text;
    for (int r = 0; r < 4000; ++r) text += record(rng, themes, false);
    std::string fault;
    const auto want = outcome(text, 7, fault, TypingRule::Frame);
    std::vector<std::vector<std::vector<std::string>>> got(8);
    std::vector<std::string> faults(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < got.size(); ++t)
        threads.emplace_back([&, t] { got[t] = outcome(text, 7, faults[t], TypingRule::Frame); });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < got.size(); ++t) {
        EXPECT_EQ(faults[t], fault);
        EXPECT_EQ(got[t], want);
    }
}

using CsvFilePages = tarn_test::TempFolderTest;

void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(CsvFilePages, AMappedFileGivesTheBytesACopyGives) {
    // Sizes about a page and a piece of the pool apart, and the shapes a
    // file's last bytes take.
    const std::vector<std::string> texts{"a", "a,b\n1,2", "a,b\r\n1,2\r\n", std::string(4095, 'x') + "\n",
                                         std::string(4096, 'y'), std::string((4 << 20) + 17, 'z'),
                                         "\"\xC3\xA9\",\"x\ny\"\n"};
    for (const std::string& text : texts) {
        write_bytes(dir / "f.csv", text);
        const loader::FileBytes mapped = loader::map_file((dir / "f.csv").string());
        EXPECT_TRUE(mapped.mapped()) << text.size();
        EXPECT_FALSE(mapped.changed()) << text.size();
        EXPECT_EQ(mapped.text(), loader::read_file((dir / "f.csv").string()).text()) << text.size();
    }
    // An empty file and a pipe are read, not mapped.
    write_bytes(dir / "empty.csv", "");
    const loader::FileBytes empty = loader::map_file((dir / "empty.csv").string());
    EXPECT_FALSE(empty.mapped());
    EXPECT_EQ(empty.text(), "");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::thread writer([&] {
        const int fd = ::open((dir / "pipe").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "a,b\n1,2\n", 8), 8);
        ::close(fd);
    });
    // A reader that opens before the writer reads an empty pipe: wait for it.
    std::string got;
    for (int tries = 0; tries < 200 && got.empty(); ++tries) {
        const loader::FileBytes piped = loader::map_file((dir / "pipe").string());
        EXPECT_FALSE(piped.mapped());
        got = piped.text();
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    writer.join();
    EXPECT_EQ(got, "a,b\n1,2\n");
    EXPECT_THROW(loader::map_file((dir / "missing.csv").string()), loader::CsvError);
}

TEST_F(CsvFilePages, AFileThatShrinksUnderItsMappingReadsAsZerosAndIsChanged) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    write_bytes(dir / "f.csv", std::string(page * 5, 'q'));
    const loader::FileBytes bytes = loader::map_file((dir / "f.csv").string());
    ASSERT_TRUE(bytes.mapped());
    std::filesystem::resize_file(dir / "f.csv", page + 10);
    // Every byte read, on this thread and a worker's, without a fault.
    std::size_t zeros = 0;
    std::thread other([&] { EXPECT_EQ(bytes.text()[page * 4], '\0'); });
    other.join();
    for (const char c : bytes.text()) zeros += c == '\0';
    EXPECT_EQ(bytes.text().substr(0, page + 10), std::string(page + 10, 'q'));
    EXPECT_EQ(zeros, page * 5 - (page + 10));  // every byte past the new end
    EXPECT_TRUE(bytes.changed());
}

TEST_F(CsvFilePages, AFileThatGrowsOrIsRewrittenAfterItsMappingIsChanged) {
    write_bytes(dir / "f.csv", "a,b\n1,2\n");
    const loader::FileBytes grown = loader::map_file((dir / "f.csv").string());
    std::ofstream(dir / "f.csv", std::ios::binary | std::ios::app) << "3,4\n";
    EXPECT_TRUE(grown.changed());
    // A copy does not change with the file.
    const loader::FileBytes copy = loader::read_file((dir / "f.csv").string());
    write_bytes(dir / "f.csv", "x");
    EXPECT_FALSE(copy.changed());
    EXPECT_EQ(copy.text(), "a,b\n1,2\n3,4\n");
}

TEST_F(CsvFilePages, AReadDuringWhichTheFileChangesIsDoneAgainOnACopy) {
    const std::string path = (dir / "f.csv").string();
    // What each call saw: whether its bytes were mapped, and their text.
    std::vector<std::pair<bool, std::string>> calls;
    const auto read_and = [&](auto change) {
        calls.clear();
        return loader::read_file_with(path, [&](std::shared_ptr<const loader::FileBytes> bytes) {
            calls.emplace_back(bytes->mapped(), std::string(bytes->text()));
            if (calls.size() == 1) change();
            return loader::read_records(bytes->text(), {}).rows;
        });
    };
    write_bytes(path, "a\n1\n2\n");
    EXPECT_EQ(read_and([] {}), 2U);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_TRUE(calls[0].first);

    // Changed while read: the answer is the copy's, read after the change.
    EXPECT_EQ(read_and([&] { std::ofstream(path, std::ios::binary | std::ios::app) << "3\n4\n"; }), 4U);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_FALSE(calls[1].first);
    EXPECT_EQ(calls[1].second, "a\n1\n2\n3\n4\n");

    // A fault found in bytes that changed is no answer; in bytes that stood
    // still it is.
    write_bytes(path, "a,b\n1,2,3\n");
    EXPECT_THROW(read_and([] {}), loader::CsvError);
    EXPECT_EQ(calls.size(), 1U);
    EXPECT_EQ(read_and([&] { write_bytes(path, "a,b\n1,2\n5,6\n"); }), 2U);
    EXPECT_EQ(calls.size(), 2U);
}

// The handler that was there before the first mapped read: it mends a
// foreign fault by putting a page of zeros in place, and counts it.
std::atomic<int> foreign_faults{0};
void on_foreign_bus(int, siginfo_t* info, void*) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr) & ~(page - 1);
    ::mmap(reinterpret_cast<void*>(at), page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    foreign_faults.fetch_add(1);
}

TEST_F(CsvFilePages, AFaultElsewhereDuringAReadReachesTheHandlerBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::string rows = "a,b\n";
    while (rows.size() < (8U << 20)) rows += "1,2\n";
    write_bytes(dir / "f.csv", rows);
    write_bytes(dir / "g.bin", std::string(page * 64, 'q'));
    // A process of its own, so that the earlier handler is in place before
    // the first file is mapped.
    EXPECT_EXIT(
        {
            struct sigaction on {};
            on.sa_sigaction = &on_foreign_bus;
            on.sa_flags = SA_SIGINFO;
            sigemptyset(&on.sa_mask);
            ::sigaction(SIGBUS, &on, nullptr);
            const int fd = ::open((dir / "g.bin").c_str(), O_RDONLY);
            auto* other = static_cast<const volatile char*>(::mmap(nullptr, page * 64, PROT_READ, MAP_PRIVATE, fd, 0));
            std::filesystem::resize_file(dir / "g.bin", 0);
            // Files mapped, read and given back on this thread while another
            // faults outside them, over and over.
            std::atomic<bool> reading{true};
            std::thread faults([&] {
                while (reading.load()) {
                    for (std::size_t i = 0; i < 64; ++i) (void)other[i * page];
                    // The file's pages again, to fault once more.
                    ::mmap(const_cast<char*>(other), page * 64, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0);
                }
            });
            std::size_t rows_read = 0;
            for (int i = 0; i < 20; ++i) {
                const loader::FileBytes bytes = loader::map_file((dir / "f.csv").string());
                rows_read += loader::read_records(bytes.text(), {}).rows;
            }
            reading = false;
            faults.join();
            // The faults of the other file reached the earlier handler, and
            // the reads were whole.
            std::_Exit(foreign_faults.load() >= 64 && rows_read == 20 * ((rows.size() - 4) / 4) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CsvFilePages, AFaultOutsideTheMappedFilesStillEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    write_bytes(dir / "f.csv", std::string(page * 3, 'q'));
    write_bytes(dir / "g.bin", std::string(page * 3, 'q'));
    EXPECT_EXIT(
        {
            // The handler is in place once a file was mapped.
            const loader::FileBytes bytes = loader::map_file((dir / "f.csv").string());
            const int fd = ::open((dir / "g.bin").c_str(), O_RDONLY);
            auto* other = static_cast<const volatile char*>(::mmap(nullptr, page * 3, PROT_READ, MAP_PRIVATE, fd, 0));
            std::filesystem::resize_file(dir / "g.bin", 0);
            std::_Exit(other[page * 2] == 'q' ? 3 : 4);
        },
        ::testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
