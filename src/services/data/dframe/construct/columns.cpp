/*
 * Derives frames from a source frame by walking its order(), collecting name and series pairs and
 * handing them to from_columns. The source's row count goes along as a minimum, so dropping every
 * column still leaves the rows; transpose passes its field count instead. Since from_columns lets
 * the last column of a repeated name win silently, rename, transpose and push_column look for
 * clashes first.
 */
#include "services/data/dframe/construct/columns.h"

#include <algorithm>
#include <re2/re2.h>
#include <unordered_map>

namespace tarn::dframe {

void push_column(std::vector<std::pair<std::string, Series>>& cols, std::string name, Series s) {
    for (const auto& [have, unused] : cols) {
        if (have == name) throw FrameValueError{"duplicate column name '" + name + "'"};
    }
    // Reached only after the whole list was searched, so a refused name leaves the list as it was.
    cols.emplace_back(std::move(name), std::move(s));
}

namespace {

using Columns = std::vector<std::pair<std::string, Series>>;

TarnDFrame keep_if(const TarnDFrame& f, auto&& keep) {
    Columns out;
    for (const std::string& name : f.order()) {
        if (keep(name)) out.emplace_back(name, f.get(name));
    }
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

}  // namespace

TarnDFrame filter_columns(const TarnDFrame& f, const std::string& pattern) {
    RE2::Options options;
    // RE2 logs a bad pattern by default; here the error reaches the caller as an exception
    // instead.
    options.set_log_errors(false);
    options.set_max_mem(PATTERN_MAX_MEM);
    const RE2 re(pattern, options);
    if (!re.ok()) {
        if (re.error_code() == RE2::ErrorPatternTooLarge) {
            throw FrameValueError{"Compiled regex exceeds size limit of " + std::to_string(PATTERN_MAX_MEM) +
                                  " bytes."};
        }
        throw FrameValueError{re.error()};
    }
    return keep_if(f, [&](const std::string& name) { return RE2::PartialMatch(name, re); });
}

TarnDFrame select_dtypes(const TarnDFrame& f, std::string_view dtype) {
    return keep_if(f, [&](const std::string& name) { return f.get(name).dtype() == dtype; });
}

TarnDFrame rename(const TarnDFrame& f, const std::vector<std::pair<std::string, std::string>>& mapping) {
    std::unordered_map<std::string, std::string> to;
    // The last entry for a source name wins: a to b followed by a to c renames a to c.
    for (const auto& [from, name] : mapping) to.insert_or_assign(from, name);
    Columns out;
    std::unordered_map<std::string, std::string> source_of;  // new name -> old name
    for (const std::string& old : f.order()) {
        const auto it = to.find(old);
        const std::string& name = it == to.end() ? old : it->second;
        const auto [seen, fresh] = source_of.emplace(name, old);
        // Clashes are judged on the final names, so swapping a and b passes, while renaming only a
        // to b beside an existing b throws. A name that the source order repeats meets itself here
        // and is let through.
        if (!fresh && seen->second != old) throw FrameValueError{"duplicate column name '" + name + "'"};
        out.emplace_back(name, f.get(old));
    }
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

TarnDFrame assign(const TarnDFrame& f, const std::string& name, Series column) {
    Columns out;
    bool replaced = false;
    for (const std::string& have : f.order()) {
        if (have == name) {
            // Copied rather than moved, because the name may stand at several positions and each
            // needs the column.
            out.emplace_back(have, column);
            replaced = true;
        } else {
            out.emplace_back(have, f.get(have));
        }
    }
    if (!replaced) out.emplace_back(name, column);
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

TarnDFrame insert(const TarnDFrame& f, std::uint64_t loc, const std::string& name, Series column) {
    Columns out;
    for (const std::string& have : f.order()) {
        // The old column of that name goes before loc is applied: inserting a at 1 into a, b, c
        // gives b, a, c.
        if (have != name) out.emplace_back(have, f.get(have));
    }
    const std::size_t at = static_cast<std::size_t>(std::min<std::uint64_t>(loc, out.size()));
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), {name, std::move(column)});
    return TarnDFrame::from_columns(std::move(out), f.n_rows());
}

TarnDFrame transpose(const TarnDFrame& f, const std::string* label_col) {
    std::vector<std::string> labels;
    std::vector<std::string> fields;
    if (label_col != nullptr) labels = f.get(*label_col).to_str_vec();
    for (const std::string& name : f.order()) {
        if (label_col == nullptr || name != *label_col) fields.push_back(name);
    }
    std::vector<const Series*> cols;
    for (const std::string& name : fields) cols.push_back(&f.get(name));
    const std::size_t n = static_cast<std::size_t>(f.n_rows());
    Columns out;
    out.reserve(n + 1);
    std::unordered_map<std::string, std::size_t> seen;
    // Reserved up front so that a row label equal to the first column's name is refused like any
    // repeat.
    seen.emplace("field", 0);
    out.emplace_back("field", str_series(fields));
    for (std::size_t j = 0; j < n; ++j) {
        std::string name = j < labels.size() ? labels[j] : "row" + std::to_string(j);
        if (!seen.emplace(name, j + 1).second) throw FrameValueError{"duplicate column name '" + name + "'"};
        std::vector<std::string> cells;
        cells.reserve(cols.size());
        for (const Series* s : cols) cells.push_back(s->value_str(j));
        out.emplace_back(std::move(name), str_series(std::move(cells)));
    }
    // With no source rows there is only the field column, still one row per field.
    return TarnDFrame::from_columns(std::move(out), fields.size());
}

}  // namespace tarn::dframe
