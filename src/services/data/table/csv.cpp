#include <algorithm>
#include <unordered_map>

#include "core/worker_pool.h"
#include "services/data/generic/loader.h"
#include "services/data/table/table.h"

namespace tarn::table {

Table from_csv(std::string_view path) {
    // The file's bytes live until the columns are built: a column of numbers
    // is read from them once, a column of texts copies its own texts out.
    auto bytes = std::make_shared<const loader::FileBytes>(loader::read_file(path));
    loader::CsvData data;
    {
        loader::Records r = loader::read_records(bytes->text(), {.skip_bom = true});
        data.headers = std::move(r.headers);
        data.fields = std::move(r.fields);
        data.rows = r.rows;
    }
    const std::vector<std::size_t> field = data.field_of_header();
    // A repeated name stands for its rightmost field: one column per field.
    std::vector<Column> built(data.headers.size());
    core::worker_pool::for_each_chunk(data.headers.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t k = lo; k < hi; ++k) {
            if (field[k] != k) continue;
            generic::TextCells& texts = data.fields[k];
            std::vector<double> numbers;
            if (loader::read_numbers(texts.cells, numbers)) {
                built[k] = Column::numbers(std::move(numbers));
                generic::TextCells().cells.swap(texts.cells);
                continue;
            }
            // A text column copies its texts out of the file, unless they are
            // most of it: then it keeps the file's bytes instead.
            std::size_t text_bytes = 0;
            for (std::string_view t : texts.cells) text_bytes += t.size();
            if (generic::keep_source(text_bytes, bytes->text().size())) {
                texts.blocks.push_back(bytes);
                built[k] = Column::texts(std::move(texts));
            } else {
                built[k] = Column::texts(generic::compact_texts(texts.cells));
                generic::TextCells().cells.swap(texts.cells);
            }
        }
    });
    // The file's bytes go before the names are copied (a name may be huge).
    bytes.reset();
    Table t;
    t.rows = data.rows;
    for (std::size_t k = 0; k < data.headers.size(); ++k) t.columns.insert_or_assign(data.headers[k], built[field[k]]);
    t.order = std::move(data.headers);
    return t;
}

}  // namespace tarn::table
