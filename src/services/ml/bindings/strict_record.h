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
//
// A list of numbers (or of rows) that holds a NaN or an infinity (null in the
// text, where JSON has no word for them; a NaN in an array member) voids the
// record too, and `refused` then names its place, as the other entries refuse
// it: "y_true row 1 is NaN, an infinity or missing". A value of the wrong type
// before it does not hide it: the members after such a value are still read
// for it, whatever their order. An array member is scanned where its numbers
// lie; its text is not written for that.
//
// A call given as a record (call.h) is read member by member: a list reader
// takes an array member in place when it has the reader's shape, and every
// other value is read from its text as above.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"
#include "services/ml/bindings/call.h"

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
    explicit StrictRecord(Call call) : call_(std::move(call)), r_(call_.text()) {}

    // Steps through the members; `field(k)` reads the value of a member named
    // keys[k] with one of the readers below and answers whether it could.
    template <class Field>
    bool read(std::span<const std::string_view> keys, Field&& field) {
        if (call_.is_record()) return read_members(keys, field);
        std::vector<bool> seen(keys.size(), false);
        bool wrong_type = false;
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
                key_ = keys[k];
                const kit::json::Reader at_value = r_;
                const bool ok = r_.peek() == 'n' ? read_null() : field(k);
                if (!refused_.empty()) return false;
                if (!ok) {
                    // Void; the value is stepped over so that a NaN later on is still named.
                    wrong_type = true;
                    r_ = at_value;
                    if (!skip(1)) return false;
                }
            }
            step = r_.after_member();
        }
        if (step != kit::json::Reader::Step::End) return false;
        r_.skip_ws();
        return r_.at_end() && !wrong_type;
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

    // The place of the NaN or infinity that voided the record, or null.
    const std::string* refused() const { return refused_.empty() ? nullptr : &refused_; }

private:
    // Voids the record for the NaN or infinity at `row` (and `column`, when
    // the list is one of rows) of the member being read.
    bool refuse(std::size_t row, std::optional<std::size_t> column = std::nullopt);
    // The record's members in turn (their keys all differ): an array member is
    // left to the list readers, a text member read from its text.
    template <class Field>
    bool read_members(std::span<const std::string_view> keys, Field& field) {
        bool wrong_type = false;
        for (const CallMember& m : call_.members()) {
            std::size_t k = 0;
            while (k < keys.size() && keys[k] != m.key()) ++k;
            if (k == keys.size()) continue;
            member_ = &m;
            array_ = m.array();
            key_ = keys[k];
            bool ok = true;
            if (array_ == nullptr) {
                r_ = kit::json::Reader(m.text());
                r_.skip_ws();
                ok = r_.peek() == 'n' ? read_null() : field(k);
            } else {
                r_ = kit::json::Reader(std::string_view{});
                ok = field(k);
            }
            if (!refused_.empty()) return false;
            r_.skip_ws();
            // Void; the members after it are still read for a NaN to name.
            if (!ok || !r_.at_end()) wrong_type = true;
        }
        return !wrong_type;
    }

    // The value's text for a reader that does not take the array member in
    // place (it then reads as in a request text).
    void use_text();

    // Reads a null (a known key holding null is absent).
    bool read_null();
    bool skip(int depth);

    Call call_;
    kit::json::Reader r_;
    const CallMember* member_ = nullptr;  // the record member being read
    const NumberArray* array_ = nullptr;  // its array, until a reader asks for its text
    std::string_view key_;                // the key of the member being read
    std::string refused_;
};

}  // namespace tarn::ml::helpers
