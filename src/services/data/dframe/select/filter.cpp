/*
 * Selects, fills and orders the rows of a frame and hands back a frame, leaving the source as it
 * was. A filter turns its test into row flags, by a numeric predicate or by text membership, and
 * the keys functions build the kept rows from them. The fillers rebuild only the columns they can
 * alter and set them among the others. Duplicates are found by numbering the rows by their key
 * cells, and sorting takes the rows in a computed order.
 */
#include "services/data/dframe/select/filter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe {

namespace {

// The source with the listed columns replaced, same order and row count.
TarnDFrame with_replaced(const TarnDFrame& f, const std::vector<std::pair<std::string, Series>>& changed) {
    std::vector<std::pair<std::string, Series>> out;
    out.reserve(f.order().size());
    for (const std::string& name : f.order()) {
        const Series* s = &f.get(name);
        for (const auto& [cname, cs] : changed) {
            // The pointer moves to the replacement, so the source column is not copied for a name
            // that has one.
            if (cname == name) s = &cs;
        }
        out.emplace_back(name, *s);
    }
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

// The rows are written as they are tested where that is likely to pay (the
// tested numbers then read from memory once), else picked by the bits of the
// test.
template <class Pred>
TarnDFrame numeric_rows(const TarnDFrame& f, const std::string& name, Pred pred) {
    // Backs the span when the column is not made of floats already, so it has to live until the
    // rows are built.
    std::vector<double> scratch;
    return keys::tested_rows(f, f64_cells(f.get(name), scratch), pred);
}

// The rows whose flag in `hit` is set.
TarnDFrame flagged_rows(const TarnDFrame& f, const std::vector<std::uint8_t>& hit) {
    // Rows are addressed by their absolute number in both arrays, so pieces of rows can be marked
    // independently of one another.
    const auto mark = [&](std::size_t lo, std::size_t hi, std::uint8_t* keep) {
        for (std::size_t i = lo; i < hi; ++i) keep[i] = hit[i] != 0 ? 1 : 0;
    };
    return keys::chosen_rows(f, keys::choose_rows(hit.size(), mark));
}

// Both loops run without a branch per cell, so they vectorise; a NaN is
// the one value unequal to itself.
bool has_nan(std::span<const double> v) {
    double nans = 0.0;
    // Relies on IEEE comparison: a build that lets the compiler assume there are no NaNs would
    // fold this test to false.
    for (const double x : v) nans += x != x ? 1.0 : 0.0;
    return nans != 0.0;
}

kit::UnwrittenDoubles nan_filled(std::span<const double> v, double fill) {
    kit::UnwrittenDoubles out = kit::large_unwritten(v.size());
    double* o = out.data();
    for (std::size_t i = 0; i < v.size(); ++i) o[i] = v[i] != v[i] ? fill : v[i];
    return out;
}

// Null means every column, while an empty list means none: dropna then examines nothing and keeps
// all rows.
std::vector<std::string> key_names(const TarnDFrame& f, const std::vector<std::string>* subset) {
    return subset != nullptr ? *subset : f.order();
}

// Pass `with_rows` when the group of each row is needed and not just the first row of each group.
keys::Numbering row_numbering(const TarnDFrame& f, const std::vector<std::string>* subset, bool with_rows) {
    std::vector<ColumnRef> cols;
    for (const std::string& name : key_names(f, subset)) cols.push_back(ColumnRef::of(f.get(name)));
    return keys::by_cells(cols, static_cast<std::size_t>(f.n_rows()), with_rows);
}

}  // namespace

std::string value_text(const Cell& value) {
    switch (value.tag) {
    case Cell::Tag::B: return value.b ? "true" : "false";
    case Cell::Tag::S: return value.s;
    case Cell::Tag::F: break;
    }
    std::string out;
    kit::put_whole_or_shortest(out, value.f, "NaN");
    return out;
}

// The value is compared as text, whatever the column's kind, so the text "true" finds true cells
// of a Bool column. A NaN value becomes "NaN", which selects no cell of an F64 column; the empty
// text is what selects its NaN cells.
TarnDFrame filter_eq(const TarnDFrame& f, const std::string& name, const Cell& value) {
    const Series& s = f.get(name);
    return flagged_rows(f, keys::text_member(s, {value_text(value)}));
}

// The operator is chosen once, outside the row loop, and each case passes its own predicate type.
TarnDFrame filter_numeric(const TarnDFrame& f, const std::string& name, Compare op, double value) {
    switch (op) {
    case Compare::Gt: return numeric_rows(f, name, [value](auto x) { return x > value; });
    case Compare::Ge: return numeric_rows(f, name, [value](auto x) { return x >= value; });
    case Compare::Lt: return numeric_rows(f, name, [value](auto x) { return x < value; });
    case Compare::Le: return numeric_rows(f, name, [value](auto x) { return x <= value; });
    }
    return f;
}

TarnDFrame between(const TarnDFrame& f, const std::string& name, double lo, double hi) {
    // Both comparisons made for every cell: no branch on the first.
    return numeric_rows(f, name, [lo, hi](auto x) { return (lo <= x) & (x <= hi); });
}

TarnDFrame filter_in(const TarnDFrame& f, const std::string& name, const std::vector<std::string>& values) {
    return flagged_rows(f, keys::text_member(f.get(name), values));
}

TarnDFrame dropna(const TarnDFrame& f, const std::vector<std::string>* subset) {
    std::vector<const Series*> examined;
    for (const std::string& name : key_names(f, subset)) examined.push_back(&f.get(name));
    // Column after column over each piece of rows: every loop is plain.
    const auto mark = [&](std::size_t lo, std::size_t hi, std::uint8_t* keep) {
        std::fill(keep + lo, keep + hi, std::uint8_t{1});
        for (const Series* s : examined) {
            if (s->kind() == Kind::F64) {
                const double* v = s->f64s().data();
                // False only for NaN. Flags start at 1 and are only ever cleared, so one missing
                // cell in any examined column drops the row; Bool cells are never missing.
                for (std::size_t i = lo; i < hi; ++i) keep[i] &= v[i] == v[i] ? 1 : 0;
            } else if (s->kind() == Kind::Str) {
                const std::string_view* v = s->strs().data();
                for (std::size_t i = lo; i < hi; ++i) keep[i] &= v[i].empty() ? 0 : 1;
            }
        }
    };
    const keys::RowChoice choice = keys::choose_rows(static_cast<std::size_t>(f.n_rows()), mark);
    // Nothing was dropped, so the frame is returned without building new columns.
    if (choice.kept() == f.n_rows()) return f;
    return keys::chosen_rows(f, choice);
}

// A column is filled only by a value of its own kind: a number leaves Str columns alone, a text
// leaves F64 columns alone, and a bool changes nothing.
TarnDFrame fillna(const TarnDFrame& f, const Cell& value) {
    std::vector<std::pair<std::string, Series>> changed;
    for (const std::string& name : f.order()) {
        const Series& s = f.get(name);
        if (s.kind() == Kind::F64 && value.tag == Cell::Tag::F) {
            if (!has_nan(s.f64s())) continue;  // unchanged: the column itself is kept
            changed.emplace_back(name, Series::f64_shared(nan_filled(s.f64s(), value.f)));
        } else if (s.kind() == Kind::Str && value.tag == Cell::Tag::S) {
            // The filled cells point at one copy of the text.
            auto block = std::make_shared<std::string>(value.s);
            // Copies the views, not the characters, and takes the source's blocks along to keep
            // those characters alive.
            StrCells cells{generic::TextViews(s.strs().begin(), s.strs().end()), s.str_blocks()};
            for (std::string_view& c : cells.cells) {
                if (c.empty()) c = *block;
            }
            // The string object stays at its heap address when the pointer moves, so the views set
            // above remain valid even for a short text stored inside the object.
            cells.blocks.push_back(std::move(block));
            changed.emplace_back(name, Series::str(std::move(cells)));
        }
    }
    return with_replaced(f, changed);
}

// One loop serves both directions by mirroring the index. NaN, 1, NaN, 3 becomes NaN, 1, 1, 3
// forward and 1, 1, 3, 3 backward. A Bool column comes back unchanged.
TarnDFrame fill_gaps(const TarnDFrame& f, const std::string& col, bool forward) {
    const Series& s = f.get(col);
    const std::size_t n = s.size();
    Series filled = s;
    if (s.kind() == Kind::F64) {
        std::vector<double> cells(s.f64s().begin(), s.f64s().end());
        // Starts as missing, so gaps before the first present cell in the walking direction stay
        // missing.
        double carried = std::numeric_limits<double>::quiet_NaN();
        for (std::size_t k = 0; k < n; ++k) {
            double& c = cells[forward ? k : n - 1 - k];
            if (std::isnan(c)) {
                c = carried;
            } else {
                carried = c;
            }
        }
        filled = Series::f64(std::move(cells));
    } else if (s.kind() == Kind::Str) {
        StrCells cells{generic::TextViews(s.strs().begin(), s.strs().end()), s.str_blocks()};
        std::string_view carried;
        for (std::size_t k = 0; k < n; ++k) {
            std::string_view& c = cells.cells[forward ? k : n - 1 - k];
            if (c.empty()) {
                c = carried;
            } else {
                // The carried view points into a block the column already holds, so no new block
                // is needed.
                carried = c;
            }
        }
        filled = Series::str(std::move(cells));
    }
    return with_replaced(f, {{col, filled}});
}

std::vector<std::uint8_t> duplicated(const TarnDFrame& f, const std::vector<std::string>* subset) {
    const keys::Numbering g = row_numbering(f, subset, true);
    std::vector<std::uint8_t> out(g.row_groups.size());
    // A row is a repeat unless it opened its group: keys a, b, a give groups 0, 1, 0 and first
    // rows 0, 1, hence flags 0, 0, 1.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = g.first_rows[g.row_groups[i]] != i ? 1 : 0;
    return out;
}

TarnDFrame drop_duplicates(const TarnDFrame& f, const std::vector<std::string>* subset) {
    // First rows come in group order, which is row order.
    const keys::Numbering g = row_numbering(f, subset, false);
    return f.row_take(g.first_rows);
}

TarnDFrame sort_values(const TarnDFrame& f, const std::vector<std::string>& cols, bool ascending) {
    return f.row_take(sorted_rows(f, cols, ascending));
}

}  // namespace tarn::dframe
