#include <algorithm>
#include <optional>

#include "core/worker_pool.h"
#include "services/data/generic/loader.h"
#include "services/data/table/table.h"

namespace tarn::table {

namespace {

Table from_bytes(std::shared_ptr<const loader::FileBytes> bytes) {
    // The file's bytes live until the columns are built: the numbers are read
    // from them as the records are cut, a column of texts copies its own
    // texts out.
    // A text without quotes or CRs is cut line by line, as the frame cuts it;
    // anything that reader does not take as the record reader would is read
    // by the record reader.
    std::optional<loader::TypedRecords> plain =
        loader::read_unquoted(bytes->text(), {.skip_bom = true, .typing = generic::TypingRule::Numbers});
    loader::TypedRecords data = plain ? std::move(*plain)
                                      : loader::read_typed(bytes->text(), {.skip_bom = true,
                                                                           .typing = generic::TypingRule::Numbers,
                                                                           .rightmost_of_each_name = true});
    const std::vector<std::size_t> field = loader::rightmost_field_of(data.headers);
    // A repeated name stands for its rightmost field: one column per field.
    std::vector<Column> built(data.headers.size());
    core::worker_pool::for_each_chunk(data.headers.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t k = lo; k < hi; ++k) {
            generic::TypedColumn& c = data.columns[k];
            if (c.type == generic::ColumnType::Numbers) {
                built[k] = Column::numbers(std::move(c.numbers));
                continue;
            }
            if (c.type != generic::ColumnType::Texts) continue;
            // A text column copies its texts out of the file, unless they are
            // most of a copy of it: then it keeps the copy instead (the
            // file's own pages change with the file).
            const auto text_bytes = [&] {
                std::size_t n = 0;
                for (std::string_view t : c.texts.cells) n += t.size();
                return n;
            };
            if (!bytes->mapped() && generic::keep_source(text_bytes(), bytes->text().size())) {
                c.texts.blocks.push_back(bytes);
                built[k] = Column::texts(std::move(c.texts));
            } else {
                built[k] = Column::texts(generic::compact_texts(std::move(c.texts.cells)));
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

}  // namespace

Table from_csv(std::string_view path) { return loader::read_file_with(path, &from_bytes); }

}  // namespace tarn::table
