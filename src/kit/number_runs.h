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

}  // namespace tarn::kit
