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
    std::vector<std::uint8_t> numeric(data.headers.size(), 0);
    core::worker_pool::for_each_chunk(data.headers.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t k = lo; k < hi; ++k) {
            if (field[k] != k) continue;
            std::vector<double> numbers;
            if (loader::read_numbers(data.fields[k].cells, numbers)) {
                numeric[k] = 1;
                built[k] = Column::numbers(std::move(numbers));
                generic::TextCells().cells.swap(data.fields[k].cells);
            }
        }
    });
    // Text columns copy their texts out of the file, unless they make up most
    // of it: then they keep the file's bytes instead.
    std::size_t text_bytes = 0;
    for (std::size_t k = 0; k < data.headers.size(); ++k)
        if (field[k] == k && !numeric[k])
            for (std::string_view t : data.fields[k].cells) text_bytes += t.size();
    const bool keep = generic::keep_source(text_bytes, bytes->text().size());
    core::worker_pool::for_each_chunk(data.headers.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t k = lo; k < hi; ++k) {
            if (field[k] != k || numeric[k]) continue;
            if (keep) {
                data.fields[k].blocks.push_back(bytes);
                built[k] = Column::texts(std::move(data.fields[k]));
            } else {
                built[k] = Column::texts(generic::compact_texts(data.fields[k].cells));
                generic::TextCells().cells.swap(data.fields[k].cells);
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
