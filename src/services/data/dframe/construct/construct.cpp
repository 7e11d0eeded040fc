#include "services/data/dframe/construct/construct.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first comma or line feed in [p, stop), or stop. `high` gathers the top
// bits of the bytes passed (and maybe of a few after): without one, the
// field is ASCII and needs no UTF-8 check.
[[gnu::always_inline]] inline const char* next_stop(const char* p, const char* stop, unsigned& high) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i feed = _mm_set1_epi8('\n');
    for (; stop - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        high |= static_cast<unsigned>(_mm_movemask_epi8(v));
        const auto hit = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, feed))));
        if (hit != 0) return p + __builtin_ctz(hit);
    }
#endif
    for (; p < stop; ++p) {
        high |= static_cast<unsigned char>(*p) & 0x80U;
        if (*p == ',' || *p == '\n') return p;
    }
    return stop;
}

// Cuts the whole lines of [p, stop) (the file's last line may lack its line
// feed) into fields, at most `max_rows` lines: a comma ends a field, a line
// feed a field and its row (a carriage return before it dropped). Fields
// beyond the width are dropped, missing ones are empty; no quoting, escaping
// or trimming. put(row, j, text) for each field, the row counted from p.
template <class Put>
void cut_lines(const char* p, const char* stop, std::size_t width, std::size_t max_rows,
               std::vector<generic::Block>& blocks, Put&& put) {
    std::size_t row = 0;
    std::size_t j = 0;
    while (row < max_rows && (p < stop || j > 0)) {
        unsigned high = 0;
        const char* end = next_stop(p, stop, high);
        const bool line_done = end == stop || *end == '\n';
        if (j < width) {
            const char* text_end = line_done && end > p && end[-1] == '\r' ? end - 1 : end;
            const std::string_view raw(p, static_cast<std::size_t>(text_end - p));
            put(row, j, high == 0 ? raw : field_text(raw, blocks));
        }
        ++j;
        p = end + (end == stop ? 0 : 1);
        if (!line_done) continue;
        for (; j < width; ++j) put(row, j, std::string_view());
        ++row;
        j = 0;
        if (end == stop) break;
    }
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
    std::vector<std::uint8_t> used(width);
    const std::vector<std::size_t> rightmost = loader::rightmost_field_of(out.names);
    for (std::size_t j = 0; j < width; ++j) used[j] = rightmost[j] == j;
    generic::TypedColumns columns(generic::TypingRule::Frame, std::move(used));
    if (header_end == content.size()) {
        columns.decide({});
        out.columns = columns.finish({}, {}, {});
        return out;
    }

    // The rows: every line after the header, the last one ending the content.
    // Pieces of whole lines are first counted, then cut into fields and typed,
    // each piece writing its rows' cells in place.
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
    columns.size_rows(n_rows);
    const char* const base = rows.data();
    {
        // The first line tells which buffers the columns most likely want.
        std::vector<std::string_view> first(width);
        std::vector<generic::Block> scratch;
        cut_lines(base, base + cuts[1], width, 1, scratch,
                  [&](std::size_t, std::size_t j, std::string_view text) { first[j] = text; });
        columns.prepare(first);
    }
    std::vector<generic::PieceTyper> typers;
    for (std::size_t c = 0; c < pieces; ++c) typers.emplace_back(columns, first_row[c]);
    std::vector<std::vector<generic::Block>> piece_blocks(pieces);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        generic::PieceTyper& typer = typers[c];
        const std::size_t first = first_row[c];
        cut_lines(base + cuts[c], base + cuts[c + 1], width, static_cast<std::size_t>(-1), piece_blocks[c],
                  [&](std::size_t row, std::size_t j, std::string_view text) { typer.put(j, row, first + row, text); });
    });
    // The texts of the rows typed before their column turned out texts.
    columns.decide(typers);
    std::vector<std::size_t> piece_rows(pieces);
    for (std::size_t c = 0; c < pieces; ++c) piece_rows[c] = first_row[c + 1] - first_row[c];
    std::vector<std::vector<generic::Block>> again_blocks(pieces);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        const std::vector<std::size_t> want_texts = columns.texts_wanted(typers[c], piece_rows[c]);
        if (want_texts.empty()) return;
        const std::size_t lines = *std::max_element(want_texts.begin(), want_texts.end());
        cut_lines(base + cuts[c], base + cuts[c + 1], width, lines, again_blocks[c],
                  [&](std::size_t row, std::size_t j, std::string_view text) {
                      if (row < want_texts[j]) columns.put_text(j, first_row[c] + row, text);
                  });
    });
    std::vector<generic::Block> blocks;
    for (const auto& list : {&piece_blocks, &again_blocks})
        for (const auto& piece : *list) blocks.insert(blocks.end(), piece.begin(), piece.end());
    out.columns = columns.finish(typers, piece_rows, blocks);
    return out;
}

CsvColumns from_csv_quoted(std::string_view buf) {
    loader::TypedRecords r;
    try {
        r = loader::read_typed(
            buf, {.skip_bom = false, .typing = generic::TypingRule::Frame, .rightmost_of_each_name = true});
    } catch (const loader::CsvError& e) {
        throw CsvError{e.what()};
    }
    CsvColumns out;
    out.names = std::move(r.headers);
    out.columns = std::move(r.columns);
    out.n_rows = r.rows;
    return out;
}

TarnDFrame from_csv(const std::string& path) {
    try {
        return loader::read_file_with(path, [](std::shared_ptr<const loader::FileBytes> bytes) {
            const std::string_view data = bytes->text();
            CsvColumns cols = has_quote(data) ? from_csv_quoted(data) : from_csv_flat(data);
            // A text column copies its texts out of the file's bytes, unless
            // they are most of a copy of them (the file's own pages change
            // with the file).
            if (bytes->mapped()) bytes.reset();
            return TarnDFrame::from_typed_columns(std::move(cols.names), std::move(cols.columns), cols.n_rows,
                                                  std::move(bytes), data.size());
        });
    } catch (const loader::CsvError& e) {
        throw CsvError{e.what()};
    }
}

}  // namespace tarn::dframe
