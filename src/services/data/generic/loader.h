// The table's CSV loader: a whole file read into its header and its records
// by the reader core (csv_reader.h), and the header names whose every
// non-empty field reads as a number.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/generic/csv_reader.h"

namespace tarn::loader {

struct CsvData {
    std::vector<std::string> headers;
    // Per header position, the field of every record (views into `bytes`, or
    // into the text given to `parse_csv`, or into the lists' own blocks).
    std::vector<generic::TextCells> fields;
    std::size_t rows = 0;
    std::shared_ptr<const FileBytes> bytes;
    // Header names whose every non-empty field reads as a number, in header
    // order, and the numbers each stands for (NaN for an empty field), read
    // once.
    std::vector<std::string> numeric;
    std::vector<std::vector<double>> numbers;

    std::size_t row_count() const { return rows; }
    std::string_view field(std::size_t row, std::size_t position) const { return fields[position].cells[row]; }

    // For each header position, the position of the rightmost field with the
    // same name: the field that the name stands for in every record.
    std::vector<std::size_t> field_of_header() const;
};

// Parses CSV text held in memory (which the caller keeps while it uses the
// result).
CsvData parse_csv(std::string_view text);
// Reads and parses a file.
CsvData load_csv(std::string_view path);

// The names whose non-empty fields all read as numbers, one at least;
// `numbers`, when given, receives the numbers of each name (NaN for an empty
// field). Columns are read in parallel on the worker pool.
std::vector<std::string> detect_numeric(const CsvData& data, std::vector<std::vector<double>>* numbers = nullptr);

// The numbers of a field list when every non-empty field reads as one (and
// there is one at least), an empty field NaN; else nothing. Long lists are
// read in parallel pieces.
bool read_numbers(std::span<const std::string_view> fields, std::vector<double>& out);

}  // namespace tarn::loader
