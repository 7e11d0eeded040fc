#include "services/data/dframe/table_bridge.h"

#include <string>

namespace tarn::dframe {

namespace {

// The table column shares the frame column's buffer: both are immutable.
table::Column column_of(const Series& s) {
    switch (s.kind()) {
    case Kind::F64: return table::Column::numbers(s.f64_buffer());
    case Kind::Str: return table::Column::texts(s.str_buffer());
    case Kind::Bool: break;
    }
    return table::Column::flags(s.bool_buffer());
}

}  // namespace

table::Table to_table(const TarnDFrame& f) {
    table::Table t;
    t.columns.reserve(f.order().size());
    for (const std::string& name : f.order()) t.columns.insert_or_assign(name, column_of(f.get(name)));
    t.order = f.order();
    t.rows = f.n_rows();
    return t;
}

}  // namespace tarn::dframe
