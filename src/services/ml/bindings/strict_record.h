// A request read as one strict record: an object whose known keys each take
// one type of value, read straight from the text (numbers into their lists, no
// value tree in between).
//
//   StrictRecord rec(text);
//   constexpr std::string_view KEYS[] = {"name", "y_true"};
//   const bool ok = rec.read(KEYS, [&](std::size_t key) {
//       return key == 0 ? rec.text(name) : rec.numbers(y_true);
//   });
//
// Other keys are skipped, their values still read as JSON. Any fault voids the
// whole record (`read` answers false and the caller keeps its defaults): a text
// that is no object, malformed JSON, a known key given twice, a value of the
// wrong type (null inside a list, an integer written with a fraction or out of
// range), text after the object. A known key holding null is absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"

namespace tarn::ml::helpers {

// A matrix read from an array of rows: the column count is the first row's
// length, shorter rows are completed with 0.0 and longer ones cut.
struct Matrix {
    std::vector<double> values;  // rows × cols, row-major
    std::size_t rows = 0;
    std::size_t cols = 0;
};

class StrictRecord {
public:
    explicit StrictRecord(std::string_view text) : r_(text) {}

    // Steps through the members; `field(k)` reads the value of a member named
    // keys[k] with one of the readers below and answers whether it could.
    template <class Field>
    bool read(std::span<const std::string_view> keys, Field&& field) {
        std::vector<bool> seen(keys.size(), false);
        r_.skip_ws();
        if (r_.peek() != '{') return false;
        kit::json::Reader::Step step = r_.open_object(0);
        std::string key;
        while (step == kit::json::Reader::Step::Item) {
            if (!r_.read_key(key)) return false;
            r_.skip_ws();
            std::size_t k = 0;
            while (k < keys.size() && keys[k] != key) ++k;
            if (k == keys.size()) {
                if (!skip(1)) return false;
            } else {
                if (seen[k]) return false;
                seen[k] = true;
                const bool ok = r_.peek() == 'n' ? read_null() : field(k);
                if (!ok) return false;
            }
            step = r_.after_member();
        }
        if (step != kit::json::Reader::Step::End) return false;
        r_.skip_ws();
        return r_.at_end();
    }

    // Readers of the value at the reader (never null: `read` has taken that).
    bool text(std::string& out);
    bool number(double& out);                // any JSON number
    bool int32(std::int32_t& out);           // an integer literal within 32 bits
    bool count(std::uint64_t& out);          // an integer literal from 0 to 2^64 − 1
    bool flag(bool& out);                    // true or false
    bool numbers(std::vector<double>& out);  // a list of numbers
    bool int32s(std::vector<std::int32_t>& out);
    bool rows(Matrix& out);  // a list of lists of numbers

private:
    // Reads a null (a known key holding null is absent).
    bool read_null();
    bool skip(int depth);

    kit::json::Reader r_;
};

}  // namespace tarn::ml::helpers
