// Reading Python arguments: numeric series (NumPy arrays in place where they
// can be, any other sequence of numbers copied) and lists of texts, and the
// small readers the request writer and the keyword readers share. Nothing here
// raises: an object that does not read in the expected shape gives nothing,
// and every interpreter error met on the way is cleared.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "_py/buffer.h"
#include "_py/python.h"

namespace tarn::py {

// A numeric series read from a Python argument: either an array of native
// 64-bit floats of any shape, contiguous in C or Fortran order, used in place
// with all its elements in memory order (the buffer keeps a reference to its
// owner until the source is dropped), or a copy of the values as 64-bit floats
// (any other array or sequence of numbers).
struct NumSource {
    Buffer view;                                     // in place, read only
    std::vector<double> list;                        // copied
    // Copied from an array whose elements do not lie in one run (a strided
    // slice): usable as data, but such a series never qualifies for a native
    // route of the fast call, which is meant for arrays read in place.
    bool strided = false;

    std::span<const double> as_slice() const;
    std::size_t count() const { return as_slice().size(); }
    // What counts against a native route's threshold: 0 for a strided copy.
    std::size_t route_count() const { return strided ? 0 : count(); }
    bool in_place() const { return view != nullptr; }
};

// A list of texts as UTF-8, valid while the list lives: a tuple holding the
// text objects keeps each text's UTF-8 form alive, and the texts decoded from
// an array's buffer are held here (each distinct run of bytes once).
struct TextList {
    struct Drop {
        void operator()(PyObject* o) const noexcept { Py_XDECREF(o); }
    };
    std::unique_ptr<PyObject, Drop> holder;
    std::deque<std::string> decoded;
    std::vector<std::string_view> items;
};

// The last few distinct objects met in a sequence, each with the position
// where it was first met: a sequence that repeats the same text objects (the
// labels of grouped data) has each of them converted once. Objects are told
// apart by identity, so the sequence must hold them while it is read.
class RecentObjects {
public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // Where `o` was first met, or NONE; the latest object is tried first.
    std::size_t find(PyObject* o) const {
        for (std::size_t k = 0, slot = latest_; k < SLOTS; ++k, slot = (slot + SLOTS - 1) % SLOTS)
            if (objects_[slot] == o) return at_[slot];
        return NONE;
    }
    void add(PyObject* o, std::size_t at) {
        latest_ = (latest_ + 1) % SLOTS;
        objects_[latest_] = o;
        at_[latest_] = at;
    }

private:
    static constexpr std::size_t SLOTS = 8;
    std::array<PyObject*, SLOTS> objects_{};  // null: never an element
    std::array<std::size_t, SLOTS> at_{};
    std::size_t latest_ = 0;
};

// Sequences whose first this many items never repeat are taken for sequences
// of distinct items: the rest is read without looking items up.
inline constexpr std::size_t DISTINCT_AFTER = 64;

// Walks `items[0]` to `items[n - 1]` in order: `repeat(i, j)` for an object
// met before at j (among the recent ones), `fresh(i)` for any other, which
// answers false to stop the walk (the walk then answers false).
template <class Repeat, class Fresh>
bool for_each_object(PyObject* const* items, std::size_t n, Repeat&& repeat, Fresh&& fresh) {
    RecentObjects recent;
    bool repeated = false;
    std::size_t i = 0;
    for (; i < n && (repeated || i < DISTINCT_AFTER); ++i) {
        if (const std::size_t j = recent.find(items[i]); j != RecentObjects::NONE) {
            repeat(i, j);
            repeated = true;
            continue;
        }
        if (!fresh(i)) return false;
        recent.add(items[i], i);
    }
    for (; i < n; ++i)
        if (!fresh(i)) return false;
    return true;
}

// The object as a number source, or nothing when it is not a sequence (other
// than a text) whose every element converts to a float.
std::optional<NumSource> extract_num_source(PyObject* object);

// A sequence (not a text) whose elements all convert through the
// interpreter's float conversion, as 64-bit floats. False when it does not
// read so (`out` is then unspecified). With `none_is_missing`, a None element
// is a missing value and reads as NaN.
bool read_float_list(PyObject* object, std::vector<double>& out, bool none_is_missing = false);

// A sequence (not a text) whose elements are all texts. A NumPy `U` array is
// read from its buffer.
std::optional<TextList> read_text_list(PyObject* object);

// A list or tuple of texts, or a one-dimensional NumPy `U` array read from
// its buffer, as its distinct texts in order of first appearance (`names`)
// and the number of each item's text among them, each text object or run of
// bytes met again converted once. False for any other object, for an item
// that is no text or does not encode as UTF-8, and for texts that barely
// repeat (past 256 distinct ones, more than a quarter of the items read):
// those read better as plain texts. The outputs are unspecified when false.
bool read_numbered_texts(PyObject* object, std::vector<std::string>& names, std::vector<std::uint32_t>& numbers);

// The texts of a one-dimensional NumPy `U` array read from its buffer, as its
// elements' text objects hold them; false for any other object and for an
// array with an element that does not encode as UTF-8 (`out` is then
// unspecified).
bool read_text_array(PyObject* object, std::vector<std::string>& out);

// ---- shared by the readers of this layer ---------------------------------

// Clears the pending error, if any, and answers false.
bool drop_error();
bool is_text(PyObject* o);
// A sequence other than a text.
bool is_sequence(PyObject* o);
// NumPy's boolean scalar (NumPy is not linked, only its objects are read).
bool is_numpy_bool(PyObject* o);
// The UTF-8 form of a text object, valid while the object lives.
bool utf8_of(PyObject* text, std::string_view& out);
// An integer (or integer-like object) within the 64-bit range.
std::optional<std::int64_t> index_value(PyObject* o);

// The element kind and size of a buffer in native byte order.
enum class ElemKind : std::uint8_t { None, Signed, Unsigned, Float, Bool };
struct ElemFormat {
    ElemKind kind = ElemKind::None;
    std::size_t size = 0;
};

// The element format of a buffer; None for anything other than plain numbers
// and booleans in native byte order.
ElemFormat element_format(const Py_buffer& view);

std::int64_t load_signed(const char* p, std::size_t size);
std::uint64_t load_unsigned(const char* p, std::size_t size);
// The element at `p` as the interpreter's float conversion would give it.
double load_as_double(const char* p, ElemFormat f);

// Objects whose buffer holds exactly the elements their sequence protocol
// yields: NumPy arrays of the plain array type and memory views.
bool buffer_is_sequence(PyObject* o);
// A one-dimensional numeric buffer of the object (its format in `format`), or nothing.
std::optional<NumSource> numeric_buffer(PyObject* o, ElemFormat& format);

}  // namespace tarn::py
