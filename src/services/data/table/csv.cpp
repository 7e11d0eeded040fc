#include <algorithm>
#include <unordered_map>

#include "services/data/generic/loader.h"
#include "services/data/table/table.h"

namespace tarn::table {

Table from_csv(std::string_view path) {
    const loader::CsvData data = loader::load_csv(path);
    const std::vector<std::size_t> field = data.field_of_header();
    std::unordered_map<std::string_view, const std::vector<double>*> numeric;
    for (std::size_t j = 0; j < data.numeric.size(); ++j) numeric.emplace(data.numeric[j], &data.numbers[j]);
    Table t;
    t.order = data.headers;
    const std::size_t rows = data.row_count();
    t.rows = rows;
    for (std::size_t k = 0; k < data.headers.size(); ++k) {
        const std::string& name = data.headers[k];
        if (t.columns.contains(name)) continue;  // a repeated name is the same column
        const std::size_t f = field[k];
        const auto number_list = numeric.find(name);
        if (number_list != numeric.end()) {
            t.columns.emplace(name, Column::numbers(*number_list->second));
            continue;
        }
        generic::TextBuilder texts;
        for (std::size_t r = 0; r < rows; ++r) texts.add(data.field(r, f));
        t.columns.emplace(name, Column::texts(std::move(texts).finish()));
    }
    return t;
}

}  // namespace tarn::table
