// Lists of numbers written straight into a text, for writers of long lists
// (request values, machine-learning answers) that take their number form from
// numfmt.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

namespace tarn::kit {

// Numbers separated by commas, written straight into `out` a run of numbers at
// a time (no copy through a buffer of their own): `write(dest, v)` writes a
// number at `dest`, which has room for `room` bytes, and returns the end of
// its text, or nullptr for a number it leaves to `put(out, v)`, which appends
// it.
template <class Write, class Put>
void put_number_runs(std::string& out, std::span<const double> values, std::size_t room, Write&& write, Put&& put) {
    constexpr std::size_t RUN = 256;
    const std::size_t slot = room + 1;  // a comma and a number
    std::size_t used = out.size();
    for (std::size_t i = 0; i < values.size();) {
        const std::size_t end = std::min(values.size(), i + RUN);
        out.resize(used + (end - i) * slot);
        char* p = out.data() + used;
        for (; i < end; ++i) {
            if (i > 0) *p++ = ',';
            if (char* q = write(p, values[i])) {
                p = q;
                continue;
            }
            out.resize(static_cast<std::size_t>(p - out.data()));
            put(out, values[i]);
            used = out.size();
            out.resize(used + (end - i) * slot);
            p = out.data() + used;
        }
        used = static_cast<std::size_t>(p - out.data());
    }
    out.resize(used);
}

}  // namespace tarn::kit
