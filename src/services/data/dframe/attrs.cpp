/*
 * Turns a frame into display text in five forms, each built in one string by walking the columns
 * in frame order. The three summaries share one helper for the row and column counts, while the
 * column summary and the Markdown table share the padding helper. The functions only read the
 * frame and keep no state between calls, so they can be called in any order.
 */
#include "services/data/dframe/attrs.h"

#include <algorithm>
#include <stdexcept>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::dframe {

namespace {

// `between` and `after` bring their own spaces and line breaks: 3 rows and 2 columns with " rows x
// " and " cols)" give "3 rows x 2 cols)".
std::string counts(std::uint64_t rows, std::size_t cols, const char* between, const char* after) {
    std::string out;
    kit::put_uint(out, rows);
    out += between;
    kit::put_uint(out, cols);
    out += after;
    return out;
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a character: "é" is
// C3 A9 and counts as 1.
std::size_t char_count(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// `text` then spaces up to `width` characters.
void put_padded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    const std::size_t chars = char_count(text);
    if (chars < width) out.append(width - chars, ' ');
}

}  // namespace

std::string frame_repr(const TarnDFrame& f) {
    return "TarnDFrame(" + counts(f.n_rows(), f.order().size(), " rows x ", " cols)");
}

std::string frame_info(const TarnDFrame& f) {
    std::string out = "TarnDFrame: " + counts(f.n_rows(), f.order().size(), " rows x ", " columns\n");
    std::uint64_t bytes = 0;
    for (const std::string& name : f.order()) {
        const Series& s = f.get(name);
        out += "  ";
        // A name over 24 characters is written whole and pushes its dtype to the right.
        put_padded(out, name, 24);
        out += ' ';
        out += s.dtype();
        out += '\n';
        bytes = kit::sat_add_u64(bytes, s.byte_size());
    }
    out += "memory usage: ";
    // KB means 1024 bytes here, so 1536 bytes show as 1.5.
    kit::put_fixed(out, static_cast<double>(bytes) / 1024.0, 1);
    out += " KB\n";
    return out;
}

std::string frame_glimpse(const TarnDFrame& f) {
    std::string out = "Rows: " + counts(f.n_rows(), f.order().size(), "\nColumns: ", "\n");
    for (const std::string& name : f.order()) {
        const Series& s = f.get(name);
        out += "$ ";
        out += name;
        out += " <";
        out += s.dtype();
        out += "> ";
        // Bounded by the column's own size, so an empty column ends after its dtype.
        const std::size_t n = std::min<std::size_t>(5, s.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) out += ", ";
            if (s.kind() == Kind::F64) {
                kit::put_shortest_named(out, s.f64s()[i]);
            } else {
                out += s.value_str(i);
            }
        }
        out += '\n';
    }
    return out;
}

std::string frame_html(const TarnDFrame& f) {
    std::string out = "<table border=\"1\" class=\"dataframe\">\n<thead><tr>";
    // The columns are looked up once here, so the row loop needs no search by name for each cell.
    std::vector<const Series*> cols;
    for (const std::string& name : f.order()) {
        out += "<th>";
        kit::escape_xml(out, name);
        out += "</th>";
        cols.push_back(&f.get(name));
    }
    out += "</tr></thead>\n<tbody>\n";
    for (std::uint64_t r = 0; r < f.n_rows(); ++r) {
        out += "<tr>";
        for (const Series* s : cols) {
            out += "<td>";
            kit::escape_xml(out, s->value_str(static_cast<std::size_t>(r)));
            out += "</td>";
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>";
    return out;
}

std::string frame_markdown(const TarnDFrame& f) {
    const std::size_t ncols = f.order().size();
    const std::size_t nrows = static_cast<std::size_t>(f.n_rows());
    std::vector<std::vector<std::string>> cells(ncols);
    std::vector<std::size_t> widths(ncols);
    for (std::size_t c = 0; c < ncols; ++c) {
        cells[c] = f.get(f.order()[c]).to_str_vec();
        // The row loop below indexes the cells unchecked, so a column shorter than the frame has
        // to stop here.
        if (cells[c].size() < nrows) throw std::out_of_range("row position past the end of a column");
        // Widths are in bytes while padding counts characters. Bytes are never fewer than
        // characters, so no cell overruns its width and the bars stay aligned; non-ASCII text only
        // makes a column wider.
        widths[c] = f.order()[c].size();
        for (const std::string& t : cells[c]) widths[c] = std::max(widths[c], t.size());
    }
    std::string out = "|";
    for (std::size_t c = 0; c < ncols; ++c) {
        out += ' ';
        put_padded(out, f.order()[c], widths[c]);
        out += " |";
    }
    out += "\n|";
    for (std::size_t c = 0; c < ncols; ++c) {
        out += ' ';
        out.append(widths[c], '-');
        out += " |";
    }
    out += '\n';
    for (std::size_t r = 0; r < nrows; ++r) {
        out += '|';
        for (std::size_t c = 0; c < ncols; ++c) {
            out += ' ';
            put_padded(out, cells[c][r], widths[c]);
            out += " |";
        }
        out += '\n';
    }
    return out;
}

}  // namespace tarn::dframe
