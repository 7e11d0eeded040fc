/*
 * Reads the values of one request, either from JSON text or from a number array the member already
 * carries. The class's read loop sets the current key and position and then calls one reader per
 * known member. List readers try the array in place first and otherwise switch to the member's
 * text, where the same parsing serves both forms. A reader answers false for a wrong type, and a
 * NaN or infinity in a list also leaves its place in refused_.
 */
#include "services/ml/bindings/strict_record.h"

#include <cmath>
#include <limits>

namespace tarn::ml::helpers {

namespace json = kit::json;
using Step = json::Reader::Step;

namespace {

bool number_starts(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// Only integer kinds qualify, and the range is tested before the cast: 2147483647 passes,
// 2147483648 does not. `out` is untouched on failure.
bool as_int32(const json::Number& num, std::int32_t& out) {
    if (num.kind == json::Kind::UInt) {
        if (num.u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(num.u);
        return true;
    }
    if (num.kind == json::Kind::Int) {
        if (num.i < std::numeric_limits<std::int32_t>::min() || num.i > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(num.i);
        return true;
    }
    return false;
}

}  // namespace

// Places count from 0, as in "data row 2, column 0 is NaN, an infinity or missing". It answers
// false so that a reader can return it directly, and the text it sets makes the read loop stop.
bool StrictRecord::refuse(std::size_t row, std::optional<std::size_t> column) {
    refused_ = std::string(key_) + " row " + std::to_string(row);
    if (column) refused_ += ", column " + std::to_string(*column);
    refused_ += " is NaN, an infinity or missing";
    return false;
}

// Does nothing once the text is in use. int32s relies on this: it calls int32 for each element,
// and a second switch would rewind the reader to the start of the list.
void StrictRecord::use_text() {
    if (array_ == nullptr) return;
    array_ = nullptr;
    r_ = json::Reader(member_->text());
}

// The caller has seen only an 'n', so the whole word is read here and anything but null fails.
bool StrictRecord::read_null() {
    json::Value v;
    return r_.read_value(v, 1) && v.is_null();
}

// Walks nested lists and objects by recursion, so that no value tree is built for them, yet
// malformed JSON inside still answers false.
bool StrictRecord::skip(int depth) {
    r_.skip_ws();
    switch (r_.peek()) {
    case '"': {
        std::string scratch;
        return r_.read_string(scratch);
    }
    case '[': {
        Step step = r_.open_array(depth);
        while (step == Step::Item) {
            if (!skip(depth + 1)) return false;
            step = r_.after_element();
        }
        return step == Step::End;
    }
    case '{': {
        Step step = r_.open_object(depth);
        std::string key;
        while (step == Step::Item) {
            if (!r_.read_key(key) || !skip(depth + 1)) return false;
            step = r_.after_member();
        }
        return step == Step::End;
    }
    default: {
        json::Value v;
        return r_.read_value(v, depth);
    }
    }
}

bool StrictRecord::text(std::string& out) {
    use_text();
    return r_.peek() == '"' && r_.read_string(out);
}

bool StrictRecord::number(double& out) {
    use_text();
    if (!number_starts(r_.peek())) return false;
    json::Number num;
    if (!r_.read_number(num)) return false;
    // Integers beyond 2^53 are rounded to the nearest double: 9007199254740993 becomes
    // 9007199254740992.
    out = num.kind == json::Kind::UInt  ? static_cast<double>(num.u)
          : num.kind == json::Kind::Int ? static_cast<double>(num.i)
                                        : num.d;
    return true;
}

bool StrictRecord::int32(std::int32_t& out) {
    use_text();
    if (!number_starts(r_.peek())) return false;
    json::Number num;
    return r_.read_number(num) && as_int32(num, out);
}

bool StrictRecord::count(std::uint64_t& out) {
    use_text();
    if (!number_starts(r_.peek())) return false;
    json::Number num;
    // A negative integer has another kind and is refused, like a number with a fraction.
    if (!r_.read_number(num) || num.kind != json::Kind::UInt) return false;
    out = num.u;
    return true;
}

bool StrictRecord::flag(bool& out) {
    use_text();
    const char c = r_.peek();
    if (c != 't' && c != 'f') return false;
    json::Value v;
    if (!r_.read_value(v, 1) || !v.is_bool()) return false;
    out = v.as_bool();
    return true;
}

bool StrictRecord::numbers(std::vector<double>& out) {
    if (array_ != nullptr) {
        if (read_numbers(*array_, out)) return true;
        // A flat array that could not be taken is searched for a NaN or infinity to name. A nested
        // one has the wrong shape and goes on to the text path.
        if (!array_->nested)
            if (const std::optional<ArrayPlace> bad = first_non_finite(*array_)) return refuse(bad->row);
    }
    use_text();
    if (r_.peek() != '[') return false;
    out.clear();
    Step step = r_.open_array(1);
    if (step == Step::Item) step = r_.read_number_elements(out);
    if (step == Step::Item) {
        r_.skip_ws();
        // The numbers read so far give the index of the null: [1, null] is refused at row 1.
        if (r_.peek() == 'n') return refuse(out.size());
    }
    if (step != Step::End) return false;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!std::isfinite(out[i])) return refuse(i);
    return true;
}

bool StrictRecord::int32s(std::vector<std::int32_t>& out) {
    // An array that does not fit is read again from its text, where a NaN stands as null and is
    // named below.
    if (array_ != nullptr && read_int32s(*array_, out)) return true;
    use_text();
    if (r_.peek() != '[') return false;
    out.clear();
    Step step = r_.open_array(1);
    while (step == Step::Item) {
        std::int32_t v = 0;
        r_.skip_ws();
        if (r_.peek() == 'n') return refuse(out.size());
        if (!int32(v)) return false;
        out.push_back(v);
        step = r_.after_element();
    }
    return step == Step::End;
}

bool StrictRecord::rows(Matrix& out) {
    if (array_ != nullptr) {
        if (read_rows(*array_, out.values)) {
            out.rows = array_->rows;
            // Without rows the width is set to 0, whatever the array states.
            out.cols = array_->rows > 0 ? array_->cols : 0;
            return true;
        }
        if (array_->nested)
            if (const std::optional<ArrayPlace> bad = first_non_finite(*array_)) return refuse(bad->row, bad->column);
    }
    use_text();
    if (r_.peek() != '[') return false;
    // Clears whatever the attempt on the array may have left in `out`.
    out = Matrix{};
    Step step = r_.open_array(1);
    while (step == Step::Item) {
        if (r_.peek() != '[') return false;
        const std::size_t before = out.values.size();
        Step inner = r_.open_array(2);
        if (inner == Step::Item) inner = r_.read_number_elements(out.values);
        if (inner == Step::Item) {
            r_.skip_ws();
            if (r_.peek() == 'n') return refuse(out.rows, out.values.size() - before);
        }
        if (inner != Step::End) return false;
        const std::size_t got = out.values.size() - before;
        // Runs before the row is cut to width, so an infinity in a surplus column still voids the
        // record.
        for (std::size_t i = before; i < out.values.size(); ++i)
            if (!std::isfinite(out.values[i])) return refuse(out.rows, i - before);
        if (out.rows == 0) out.cols = got;
        // The first row fixes the width: [[1,2],[3],[4,5,6]] is stored as 1,2,3,0,4,5. If the
        // first row is empty, later rows are cut to nothing.
        if (got != out.cols) out.values.resize(before + out.cols, 0.0);
        ++out.rows;
        step = r_.after_element();
    }
    return step == Step::End;
}

}  // namespace tarn::ml::helpers
