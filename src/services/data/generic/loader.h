// The table's CSV loader: a whole file read into its header and its records.
// Comma-separated, double quotes around a field (two of them inside stand for
// one), records ended by CR, LF or CR LF, blank lines skipped, a leading UTF-8
// byte order mark skipped, every record holding as many fields as the header,
// every field valid UTF-8.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::loader {

// A file that cannot be opened, read or parsed; the message is the reader's.
struct CsvError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CsvData {
    std::vector<std::string> headers;
    // Every data field's text, record after record, back to back in `text`:
    // flat field i spans [ends[i-1], ends[i]) (from 0 for the first). Each
    // record holds one field per header position.
    std::string text;
    std::vector<std::size_t> ends;
    // Header names whose every field reads as a number, in header order, and
    // the numbers each stands for, read once.
    std::vector<std::string> numeric;
    std::vector<std::vector<double>> numbers;

    std::size_t row_count() const { return headers.empty() ? 0 : ends.size() / headers.size(); }
    std::string_view field(std::size_t row, std::size_t position) const {
        const std::size_t i = row * headers.size() + position;
        const std::size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(start, ends[i] - start);
    }

    // For each header position, the position of the rightmost field with the
    // same name: the field that the name stands for in every record.
    std::vector<std::size_t> field_of_header() const;
};

// Parses CSV text held in memory (the file's bytes).
CsvData parse_csv(std::string_view text);
// Reads and parses a file.
CsvData load_csv(std::string_view path);

// The names whose fields all read as numbers, given at least one record;
// `numbers`, when given, receives the numbers of each name.
std::vector<std::string> detect_numeric(const CsvData& data, std::vector<std::vector<double>>* numbers = nullptr);

}  // namespace tarn::loader
