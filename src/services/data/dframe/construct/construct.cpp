#include "services/data/dframe/construct/construct.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "core/worker_pool.h"
#include "services/data/generic/csv_reader.h"
#include "kit/text.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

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

namespace {

CsvColumns read_records(std::string_view buf, loader::Replace replace) {
    loader::TypedRecords r;
    try {
        r = loader::read_typed(buf, {.skip_bom = false,
                                     .typing = generic::TypingRule::Frame,
                                     .rightmost_of_each_name = true,
                                     .replace_invalid = replace});
    } catch (const loader::CsvError& e) {
        throw CsvError{e.what()};
    }
    CsvColumns out;
    out.names = std::move(r.headers);
    out.columns = std::move(r.columns);
    out.n_rows = r.rows;
    return out;
}

}  // namespace

CsvColumns from_csv_flat(std::string_view buf) {
    // Lines the record reader reads otherwise (blank ones, lone CRs, records
    // of another width) are left to it: a file reads alike with or without a
    // quote in it.
    std::optional<loader::TypedRecords> r = loader::read_unquoted(
        buf, {.typing = generic::TypingRule::Frame, .replace_invalid = &utf8_replace, .cr_lf = true});
    if (!r) return read_records(buf, &utf8_replace);
    CsvColumns out;
    out.names = std::move(r->headers);
    out.columns = std::move(r->columns);
    out.n_rows = r->rows;
    return out;
}

CsvColumns from_csv_quoted(std::string_view buf) { return read_records(buf, nullptr); }

TarnDFrame from_csv(const std::string& path) {
    try {
        return loader::read_file_with(path, [](std::shared_ptr<const loader::FileBytes> bytes) {
            const std::string_view data = bytes->text();
            CsvColumns cols = loader::holds_any(data, '"', '"') ? from_csv_quoted(data) : from_csv_flat(data);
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
