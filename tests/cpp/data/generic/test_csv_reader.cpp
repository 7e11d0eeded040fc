#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "services/data/generic/csv_reader.h"

namespace loader = tarn::loader;

namespace {

// What a read gives: every header and field, or the fault's message.
std::vector<std::vector<std::string>> outcome(const std::string& text, std::size_t pieces, std::string& fault) {
    std::vector<std::vector<std::string>> out;
    fault.clear();
    try {
        const loader::Records r = loader::read_records(text, {.skip_bom = true, .pieces = pieces});
        out.emplace_back(r.headers.begin(), r.headers.end());
        for (const auto& column : r.fields) {
            EXPECT_EQ(column.cells.size(), r.rows);
            out.emplace_back(column.cells.begin(), column.cells.end());
        }
    } catch (const loader::CsvError& e) {
        fault = e.what();
    }
    return out;
}

// A record of `width` fields drawn from shapes that exercise the dialect:
// quoted commas and line breaks, doubled quotes, text after a closing quote,
// CR LF and lone CR line ends, blank lines, and now and then a quote in the
// middle of an unquoted field (which breaks the quote parity).
std::string record(std::mt19937& rng, std::size_t width, bool strays) {
    static const char* const SHAPES[] = {"plain", "12.5", "", "\"a,b\"", "\"line\nbreak\"", "\"say \"\"hi\"\"\"",
                                         "\"x\"tail", "\"\r\n\"", "\xc3\xa9t\xc3\xa9", "\"\""};
    static const char* const ENDS[] = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n"};
    std::string out;
    for (std::size_t f = 0; f < width; ++f) {
        if (f > 0) out += ',';
        out += strays && rng() % 9 == 0 ? "a\"b" : SHAPES[rng() % std::size(SHAPES)];
    }
    return out + ENDS[rng() % std::size(ENDS)];
}

TEST(CsvReaderPieces, AnyCutReadsAsOneRun) {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        const std::size_t width = 1 + rng() % 4;
        const bool strays = round % 3 == 0;
        std::string text = round % 5 == 0 ? "\xEF\xBB\xBF" : "";
        for (int r = 0, n = static_cast<int>(rng() % 60); r <= n; ++r) text += record(rng, width, strays);
        switch (round % 7) {
        case 1: text += "\"unclosed, to the end\n"; break;           // an open quote at the end
        case 2: text += record(rng, width + 1, false); break;          // one field too many
        case 3: text.insert(text.size() / 2, "\xff"); break;          // invalid UTF-8 somewhere
        default: break;
        }
        std::string one_fault, cut_fault;
        const auto one = outcome(text, 1, one_fault);
        for (std::size_t pieces : {2, 3, 7, 16}) {
            const auto cut = outcome(text, pieces, cut_fault);
            ASSERT_EQ(cut_fault, one_fault) << "round " << round << " pieces " << pieces;
            ASSERT_EQ(cut, one) << "round " << round << " pieces " << pieces;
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

}  // namespace
