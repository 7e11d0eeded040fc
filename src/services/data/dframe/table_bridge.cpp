#include "services/data/dframe/table_bridge.h"

#include <string>

namespace tarn::dframe {

namespace {

table::Cells cells_of(const Series& s) {
    table::Cells out;
    out.reserve(s.size());
    switch (s.kind()) {
    case Kind::F64:
        for (double v : s.f64s()) out.push_back(table::Cell::num(v));
        break;
    case Kind::Str:
        for (std::string_view v : s.strs()) out.push_back(table::Cell::str(std::string(v)));
        break;
    case Kind::Bool:
        for (std::uint8_t v : s.bools()) out.push_back(table::Cell::boolean(v != 0));
        break;
    }
    return out;
}

}  // namespace

table::Table to_table(const TarnDFrame& f) {
    table::Table t;
    t.cells.reserve(f.order().size());
    for (const std::string& name : f.order()) t.cells.insert_or_assign(name, cells_of(f.get(name)));
    t.order = f.order();
    t.rows = f.n_rows();
    return t;
}

}  // namespace tarn::dframe
