#include "services/data/dframe/construct/construct.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "core/worker_pool.h"
#include "services/data/generic/csv_reader.h"
#include "kit/text.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

// Pieces of this many bytes are searched on one worker.
constexpr std::size_t FILE_PIECE = std::size_t{1} << 22;

// Whether `buf` holds a double quote, searched in parallel pieces.
bool has_quote(std::string_view buf) {
    std::atomic<bool> found{false};
    pool::for_each_chunk(buf.size(), FILE_PIECE, [&](std::size_t, std::size_t lo, std::size_t hi) {
        if (!found.load(std::memory_order_relaxed) && std::memchr(buf.data() + lo, '"', hi - lo) != nullptr)
            found = true;
    });
    return found;
}

// Length of the valid prefix of a multi-byte sequence starting at `i` (1 when
// the lead byte starts none).
std::size_t invalid_run(std::string_view s, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 1;
    }
    std::size_t k = 1;
    for (; k <= need && i + k < s.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + k]);
        if (c < lo || c > hi) break;
        lo = 0x80;
        hi = 0xBF;
    }
    return k;
}

// A field's text: a view into the file when it is valid UTF-8, else a new
// block holding the replaced text.
std::string_view field_text(std::string_view raw, std::vector<generic::Block>& blocks) {
    if (kit::is_ascii(raw) || kit::utf8_valid(raw)) return raw;
    auto block = std::make_shared<const std::string>(utf8_replace(raw));
    blocks.push_back(block);
    return *block;
}

std::string_view chop_cr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::string utf8_replace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : kit::utf8_char_len(text, i);
        if (len != 0) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            i += invalid_run(text, i);
        }
    }
    return out;
}

CsvColumns from_csv_flat(std::string_view buf) {
    // Line feeds at the end make no rows; without anything else there is no
    // header either.
    std::size_t end = buf.size();
    while (end > 0 && buf[end - 1] == '\n') --end;
    CsvColumns out;
    if (end == 0) return out;
    const std::string_view content = buf.substr(0, end);

    const std::size_t header_end = std::min(content.find('\n'), content.size());
    std::vector<generic::Block> header_blocks;
    std::string_view header = chop_cr(content.substr(0, header_end));
    for (;;) {
        const std::size_t comma = header.find(',');
        out.names.emplace_back(field_text(header.substr(0, comma), header_blocks));
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    const std::size_t width = out.names.size();
    out.texts.resize(width);
    for (StrCells& cells : out.texts) {
        cells.blocks.insert(cells.blocks.end(), header_blocks.begin(), header_blocks.end());
    }
    if (header_end == content.size()) return out;

    // The rows: every line after the header, the last one ending the content.
    // Pieces of whole lines are first counted, then cut into fields, each
    // piece writing its rows' cells in place.
    const std::string_view rows = content.substr(header_end + 1);
    const std::size_t workers = pool::worker_count();
    const std::size_t want = rows.size() < PARALLEL_FROM * 16 ? 1 : workers * 4;
    std::vector<std::size_t> cuts{0};
    for (std::size_t k = 1; k < want; ++k) {
        const std::size_t at = std::max(cuts.back(), rows.size() / want * k);
        const std::size_t nl = rows.find('\n', at);
        if (nl == std::string_view::npos) break;
        if (nl + 1 > cuts.back()) cuts.push_back(nl + 1);
    }
    cuts.push_back(rows.size());
    const std::size_t pieces = cuts.size() - 1;
    // Rows of piece c start at first_row[c]; every piece but the last ends
    // with its line feed.
    std::vector<std::size_t> first_row(pieces + 1, 0);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        const std::string_view piece = rows.substr(cuts[c], cuts[c + 1] - cuts[c]);
        std::size_t lines = c + 1 == pieces ? 1 : 0;
        const char* const stop = piece.data() + piece.size();
        for (const char* p = piece.data();
             (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(stop - p)))) != nullptr; ++p)
            ++lines;
        first_row[c + 1] = lines;
    });
    for (std::size_t c = 0; c < pieces; ++c) first_row[c + 1] += first_row[c];
    const std::size_t n_rows = first_row[pieces];
    out.n_rows = n_rows;
    pool::for_each_chunk(width, 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t j = lo; j < hi; ++j) out.texts[j].cells.resize(n_rows);
    });
    std::vector<std::vector<generic::Block>> piece_blocks(pieces);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        // One pass over the piece's bytes: a comma ends a field, a line feed
        // a field and its row (a carriage return before it dropped). Fields
        // beyond the header's are ignored, missing ones stay empty.
        const char* p = rows.data() + cuts[c];
        const char* const stop = rows.data() + cuts[c + 1];
        std::size_t r = first_row[c];
        std::size_t j = 0;
        const char* field = p;
        unsigned char high = 0;
        auto put = [&](const char* end) {
            if (j < width) {
                const std::string_view raw(field, static_cast<std::size_t>(end - field));
                out.texts[j].cells[r] = (high & 0x80) == 0 ? raw : field_text(raw, piece_blocks[c]);
            }
            ++j;
            high = 0;
        };
        auto end_row = [&](const char* end) {
            put(end > field && end[-1] == '\r' ? end - 1 : end);
            ++r;
            j = 0;
        };
        for (; p < stop; ++p) {
            const unsigned char ch = static_cast<unsigned char>(*p);
            high |= ch;
            if (ch == ',') {
                put(p);
                field = p + 1;
            } else if (ch == '\n') {
                end_row(p);
                field = p + 1;
            }
        }
        // The last piece's last row has no line feed after it.
        if (r < first_row[c + 1]) end_row(stop);
    });
    for (StrCells& cells : out.texts) {
        for (const auto& blocks : piece_blocks) cells.blocks.insert(cells.blocks.end(), blocks.begin(), blocks.end());
    }
    return out;
}

CsvColumns from_csv_quoted(std::string_view buf) {
    loader::Records r;
    try {
        r = loader::read_records(buf, {.skip_bom = false});
    } catch (const loader::CsvError& e) {
        throw CsvError{e.what()};
    }
    CsvColumns out;
    out.names = std::move(r.headers);
    out.texts = std::move(r.fields);
    out.n_rows = r.rows;
    return out;
}

TarnDFrame from_csv(const std::string& path) {
    std::shared_ptr<const loader::FileBytes> bytes;
    try {
        bytes = std::make_shared<const loader::FileBytes>(loader::read_file(path));
    } catch (const loader::CsvError& e) {
        throw CsvError{e.what()};
    }
    const std::string_view data = bytes->text();
    CsvColumns cols = has_quote(data) ? from_csv_quoted(data) : from_csv_flat(data);
    // Typing copies every text it keeps out of the file's bytes.
    return TarnDFrame::from_typed_columns(std::move(cols.names), std::move(cols.texts), cols.n_rows, std::move(bytes),
                                          data.size());
}

}  // namespace tarn::dframe
