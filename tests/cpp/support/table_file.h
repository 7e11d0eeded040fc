// The tables of cases kept as files that the C++ tests and the browser tests
// both read (tests/data/*.tsv), so that a rule written twice answers alike.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace tarn::test {

// The rows of a table file: each line holding a tab, split at its first tab
// into the case and its answer; a line without a tab is a comment.
inline std::vector<std::pair<std::string, std::string>> table_rows(const char* path) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return rows;
}

}  // namespace tarn::test
