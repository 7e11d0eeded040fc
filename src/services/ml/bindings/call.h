// The call of a machine-learning entry: its request JSON text, or the same
// request as a record of members that a caller fills from typed data (the
// fast call, from NumPy arrays and lists):
//
//   helpers::Call call = helpers::Call::of_members();
//   call.add_text("title", "\"\"");
//   call.add_array("x", rows_of_x, owner_of_x, [&](std::string& out) { /* the JSON text of x */ });
//   call.add_text("n_components", "3");
//   std::string answer = decomposition_entries::ml_pca(call);
//
// A member holds its value's JSON text, or a list of numbers (or of rows of
// numbers) where it lies together with a writer of its JSON text. Readers take
// an array straight into their fields when it has the exact shape and kind
// they read (see `read_rows`, `read_numbers`, `read_int32s`) and read every
// other value through its text as they read a request text, so that both forms
// give the same answer, the same fault and the same standard-error lines. The
// text of an array member is written only when a reader asks for it.
//
// A record is one JSON object whose keys are all different; the member texts
// are whole JSON values that hold no bare NaN or infinity token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"

namespace tarn::ml::helpers {

namespace json = kit::json;

// A list of numbers, or a list of rows of numbers all of one length, where it
// lies: the element (r, c) at `data + r * row_stride + c * col_stride` (bytes);
// a plain list has `cols` 1 and its elements down the rows.
struct NumberArray {
    // How the request text writes the elements: every one as a float (1.0),
    // every one as an integer (1), or some of each.
    enum class Elements : std::uint8_t { Floats, Integers, Mixed };

    Elements elements = Elements::Floats;
    const void* data = nullptr;  // 64-bit floats, or for `Integers` 64-bit signed integers
    bool nested = false;         // a list of rows
    std::size_t rows = 0;        // the length of the list
    std::size_t cols = 1;        // the length of every row
    std::ptrdiff_t row_stride = 0;
    std::ptrdiff_t col_stride = 0;
};

class CallMember {
public:
    const std::string& key() const { return key_; }
    // The array, or null for a member given as text.
    const NumberArray* array() const { return array_ ? &*array_ : nullptr; }
    // The value's JSON text (an array's written on first use), and the value
    // read from it.
    std::string_view text() const;
    json::Value value() const;

private:
    friend class Call;
    std::string key_;
    mutable std::string text_;
    std::optional<NumberArray> array_;
    std::shared_ptr<const void> owner_;
    mutable std::function<void(std::string&)> write_;  // until the array's text is written
};

// The caller's own buffer for a long answer, such as the interpreter's string
// it hands the answer on in: an entry whose answer is long may write it there
// whole instead of returning it, which spares copying it once more.
// `take(bytes)` makes room for exactly `bytes` of ASCII text and gives where
// to write it, or null when it makes none (the entry then answers as usual).
class AnswerRoom {
public:
    virtual char* take(std::size_t bytes) = 0;

protected:
    ~AnswerRoom() = default;
};

class Call {
public:
    // The request text (it must outlive the call).
    Call(std::string_view text) : text_(text) {}
    Call(const char* text) : text_(text) {}
    Call(const std::string& text) : text_(text) {}

    // A record without members, filled by the caller in request order.
    static Call of_members();
    void add_text(std::string key, std::string value_json);
    // `owner` keeps the array's elements where they lie while the call lives;
    // `write` must stay callable as long (it writes the member's JSON text).
    void add_array(std::string key, NumberArray array, std::shared_ptr<const void> owner,
                   std::function<void(std::string&)> write);

    bool is_record() const { return members_ != nullptr; }
    // The request text; empty for a record.
    std::string_view text() const { return text_; }
    // A record's members in request order (none for a text).
    std::span<const CallMember> members() const;
    // A record's member named `key`, or null.
    const CallMember* find(std::string_view key) const;

    // The call as one JSON value, as the reader gives it for the request text
    // (null when the text does not parse). Members whose keys are in `skipped`
    // are left out: their readers take them from the record.
    json::Value parsed(std::span<const std::string_view> skipped = {}) const;

    // Where a long answer may be written (none unless the caller gives one).
    // An entry that writes its answer there returns an empty text.
    void set_answer_room(AnswerRoom* room) { room_ = room; }
    AnswerRoom* answer_room() const { return room_; }

private:
    Call() = default;
    std::string_view text_;
    AnswerRoom* room_ = nullptr;
    std::shared_ptr<std::vector<CallMember>> members_;
};

// Readers of an array member in one exact shape; false (with `out` in any
// state) when the array has another shape or kind, or holds a value that the
// request text would not write as a number (NaN, the infinities): the caller
// then reads the member's text.

// A list of rows of numbers, row after row into `out` (its column count is
// `array.cols`).
bool read_rows(const NumberArray& array, std::vector<double>& out);
// The same rows where they lie, when the array holds them row after row as
// aligned 64-bit floats, every one finite (seen so here unless `unchecked`):
// no copy. Null for any other array (then `read_rows` copies it, or the text
// refuses it).
const double* rows_in_place(const NumberArray& array, bool unchecked = false);
// A list of numbers.
bool read_numbers(const NumberArray& array, std::vector<double>& out);
// A list of integers within 32 bits.
bool read_int32s(const NumberArray& array, std::vector<std::int32_t>& out);

// The place (row, column) of the first element, row after row, that the
// request text would write as null (a NaN or an infinity); nothing when there
// is none. A scan of the elements where they lie, so that a reader refuses such
// an array without writing its text.
struct ArrayPlace {
    std::size_t row = 0, column = 0;
};
std::optional<ArrayPlace> first_non_finite(const NumberArray& array);

}  // namespace tarn::ml::helpers
