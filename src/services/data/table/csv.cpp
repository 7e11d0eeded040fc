#include <algorithm>
#include <unordered_set>

#include "kit/numread.h"
#include "services/data/generic/loader.h"
#include "services/data/table/table.h"

namespace tarn::table {

Table from_csv(std::string_view path) {
    const loader::CsvData data = loader::load_csv(path);
    const std::vector<std::size_t> field = data.field_of_header();
    const std::unordered_set<std::string_view> numeric(data.numeric.begin(), data.numeric.end());
    Table t;
    t.order = data.headers;
    const std::size_t rows = data.row_count();
    t.rows = rows;
    for (std::size_t k = 0; k < data.headers.size(); ++k) {
        const std::string& name = data.headers[k];
        if (t.cells.contains(name)) continue;  // a repeated name is the same column
        const std::size_t f = field[k];
        const bool is_numeric = numeric.contains(name);
        Cells c;
        c.reserve(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            const std::string_view text = data.field(r, f);
            if (is_numeric) {
                c.push_back(Cell::num(kit::read_decimal(text).value_or(0.0)));
            } else {
                c.push_back(Cell::str(std::string(text)));
            }
        }
        t.cells.emplace(name, std::move(c));
    }
    return t;
}

}  // namespace tarn::table
