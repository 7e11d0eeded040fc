// Lists of numbers written straight into a text, for writers of long lists
// (request values, machine-learning answers) that take their number form from
// numfmt.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

namespace tarn::kit {

// Numbers separated by commas, written into `out` a run of numbers at a time:
// a run is written into a buffer on the stack and appended whole, so the text
// is copied once and `out` never fills room it does not keep. `write(dest, v)`
// writes a number at `dest`, which has room for `room` bytes (at most
// MOST_ROOM), and returns the end of its text, or nullptr for a number it
// leaves to `put(out, v)`, which appends it.
inline constexpr std::size_t MOST_ROOM = 63;
template <class Write, class Put>
void put_number_runs(std::string& out, std::span<const double> values, std::size_t room, Write&& write, Put&& put) {
    constexpr std::size_t BUFFER = 256 * (MOST_ROOM + 1);
    char run[BUFFER];
    const std::size_t per_run = BUFFER / (std::min(room, MOST_ROOM) + 1);  // a comma and a number each
    for (std::size_t i = 0; i < values.size();) {
        const std::size_t end = std::min(values.size(), i + per_run);
        char* p = run;
        for (; i < end; ++i) {
            if (i > 0) *p++ = ',';
            if (char* q = write(p, values[i])) {
                p = q;
                continue;
            }
            out.append(run, static_cast<std::size_t>(p - run));
            put(out, values[i]);
            p = run;
        }
        out.append(run, static_cast<std::size_t>(p - run));
    }
}

// Rows of `cols` numbers each (at least one), `values` row after row (its
// length a multiple of `cols`), as lists separated by commas: "[1.0,2.0],[3.0,4.0]", a comma
// before the first row when `comma_first`. The numbers as `put_number_runs`
// writes them (`write` and `put` alike), gathered the same way: a matrix of
// short rows is written without a call per row.
template <class Write, class Put>
void put_number_rows(std::string& out, std::span<const double> values, std::size_t cols, bool comma_first,
                     std::size_t room, Write&& write, Put&& put) {
    constexpr std::size_t BUFFER = 256 * (MOST_ROOM + 1);
    char run[BUFFER];
    // Room for a number and the "],[" around it.
    const std::size_t need = std::min(room, MOST_ROOM) + 4;
    char* p = run;
    const std::size_t rows = values.size() / cols;
    for (std::size_t r = 0; r < rows; ++r) {
        if (static_cast<std::size_t>(run + BUFFER - p) < need) {
            out.append(run, static_cast<std::size_t>(p - run));
            p = run;
        }
        if (r > 0 || comma_first) *p++ = ',';
        *p++ = '[';
        const double* row = values.data() + r * cols;
        for (std::size_t c = 0; c < cols; ++c) {
            if (static_cast<std::size_t>(run + BUFFER - p) < need) {
                out.append(run, static_cast<std::size_t>(p - run));
                p = run;
            }
            if (c > 0) *p++ = ',';
            if (char* q = write(p, row[c])) {
                p = q;
                continue;
            }
            out.append(run, static_cast<std::size_t>(p - run));
            put(out, row[c]);
            p = run;
        }
        *p++ = ']';
    }
    out.append(run, static_cast<std::size_t>(p - run));
}

}  // namespace tarn::kit
