/*
 * Turns CSV text or a whole file into columns of text views, then works out which header names
 * hold numbers. Both entry points run the same steps: read the records, move them into a CsvData,
 * and let the number detection fill its last two members. The detection tries one column after
 * another, and a long column is split over the worker pool.
 */
#include "services/data/generic/loader.h"

#include <atomic>
#include <limits>
#include <optional>

#include "core/worker_pool.h"
#include "kit/numread.h"

namespace tarn::loader {

namespace pool = core::worker_pool;

std::vector<std::size_t> CsvData::field_of_header() const { return rightmost_field_of(headers); }

bool read_numbers(std::span<const std::string_view> fields, std::vector<double>& out) {
    constexpr std::size_t PIECE = 1 << 16;
    if (fields.empty()) return false;
    out.resize(fields.size());
    std::atomic<bool> all{true};
    std::atomic<bool> any{false};
    const auto read = [&](std::size_t, std::size_t lo, std::size_t hi) {
        bool met = false;
        // One unreadable field in any piece stops the others at their next row; the cells they
        // leave unfilled don't matter, since the list is then cleared.
        for (std::size_t i = lo; i < hi && all.load(std::memory_order_relaxed); ++i) {
            if (fields[i].empty()) {
                out[i] = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            const std::optional<double> x = kit::read_decimal(fields[i]);
            if (!x) {
                all.store(false, std::memory_order_relaxed);
                return;
            }
            out[i] = *x;
            met = true;
        }
        if (met) any.store(true, std::memory_order_relaxed);
    };
    if (fields.size() < PIECE) read(0, 0, fields.size());
    else pool::for_each_chunk(fields.size(), PIECE, read);
    // A column of only empty fields has nothing set in `any`, so it is not numeric.
    const bool numbers = all.load() && any.load();
    if (!numbers) out.clear();
    return numbers;
}

std::vector<std::string> detect_numeric(const CsvData& data, std::vector<std::vector<double>>* numbers) {
    std::vector<std::string> out;
    if (data.row_count() == 0) return out;
    const std::vector<std::size_t> field = data.field_of_header();
    std::vector<std::vector<double>> values(data.headers.size());
    std::vector<std::uint8_t> numeric(data.headers.size(), 0);
    for (std::size_t k = 0; k < data.headers.size(); ++k) {
        // A repeated name reads the same field again: its first reading serves.
        if (field[k] != k) continue;
        numeric[k] = read_numbers(data.fields[k].cells, values[k]);
    }
    for (std::size_t k = 0; k < data.headers.size(); ++k) {
        if (!numeric[field[k]]) continue;
        out.push_back(data.headers[k]);
        // Copied, not moved, because a repeated name takes the same list again.
        if (numbers != nullptr) numbers->push_back(values[field[k]]);
    }
    return out;
}

namespace {

CsvData from_records(Records r) {
    CsvData data;
    data.headers = std::move(r.headers);
    data.fields = std::move(r.fields);
    data.rows = r.rows;
    return data;
}

}  // namespace

CsvData parse_csv(std::string_view text) {
    CsvData data = from_records(read_records(text, {.skip_bom = true}));
    data.numeric = detect_numeric(data, &data.numbers);
    return data;
}

CsvData load_csv(std::string_view path) {
    auto bytes = std::make_shared<const FileBytes>(read_file(path));
    CsvData data = from_records(read_records(bytes->text(), {.skip_bom = true}));
    // The views stay valid: only the pointer moves, and copies of the result share the bytes.
    data.bytes = std::move(bytes);
    data.numeric = detect_numeric(data, &data.numbers);
    return data;
}

}  // namespace tarn::loader
