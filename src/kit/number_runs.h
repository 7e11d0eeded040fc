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

// The run being gathered: a number, or a byte, goes in after `make_room`
// (room for a number and three bytes around it); `flush` appends the run.
template <class Write, class Put>
class NumberRun {
public:
    NumberRun(std::string& out, std::size_t room, Write& write, Put& put)
        : out_(out), need_(std::min(room, MOST_ROOM) + 4), write_(write), put_(put) {}
    NumberRun(const NumberRun&) = delete;
    NumberRun& operator=(const NumberRun&) = delete;

    void make_room() {
        if (static_cast<std::size_t>(run_ + BUFFER - p_) < need_) flush();
    }
    void byte(char c) { *p_++ = c; }
    void number(double v) {
        if (char* q = write_(p_, v)) {
            p_ = q;
            return;
        }
        flush();
        put_(out_, v);
    }
    void flush() {
        out_.append(run_, static_cast<std::size_t>(p_ - run_));
        p_ = run_;
    }

private:
    static constexpr std::size_t BUFFER = 256 * (MOST_ROOM + 1);
    std::string& out_;
    std::size_t need_;
    Write& write_;
    Put& put_;
    char run_[BUFFER];
    char* p_ = run_;
};

template <class Write, class Put>
void put_number_runs(std::string& out, std::span<const double> values, std::size_t room, Write&& write, Put&& put) {
    NumberRun<Write, Put> run(out, room, write, put);
    for (std::size_t i = 0; i < values.size(); ++i) {
        run.make_room();
        if (i > 0) run.byte(',');
        run.number(values[i]);
    }
    run.flush();
}

// Rows of `cols` numbers each (at least one), `values` row after row (its
// length a multiple of `cols`), as lists separated by commas:
// "[1.0,2.0],[3.0,4.0]", a comma before the first row when `comma_first`.
// The numbers as `put_number_runs` writes them (`write` and `put` alike),
// gathered the same way: a matrix of short rows is written without a call
// per row.
template <class Write, class Put>
void put_number_rows(std::string& out, std::span<const double> values, std::size_t cols, bool comma_first,
                     std::size_t room, Write&& write, Put&& put) {
    NumberRun<Write, Put> run(out, room, write, put);
    const std::size_t rows = values.size() / cols;
    for (std::size_t r = 0; r < rows; ++r) {
        const double* row = values.data() + r * cols;
        run.make_room();
        if (r > 0 || comma_first) run.byte(',');
        run.byte('[');
        for (std::size_t c = 0; c < cols; ++c) {
            run.make_room();
            if (c > 0) run.byte(',');
            run.number(row[c]);
        }
        run.byte(']');
    }
    run.flush();
}

}  // namespace tarn::kit
