// What the methods of the frame classes share: the instance layout of
// `TarnDFrame`, the mapping of the frame's faults to Python exceptions, the
// argument readers (each names its argument in the TypeError it raises) and
// the builders of answers. A method reads its arguments, calls the plain body
// in services/data/dframe and hands back what it returns:
//
//   return frame_call([&]() -> PyObject* {
//       BoundArgs a;
//       if (!bind("TarnDFrame.", "clip", CLIP_LIST, args, nargs, kwnames, a)) return nullptr;
//       ...
//       return dframe_into_py(dframe::clip(frame_of(self), std::string(col), lo, hi));
//   });
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/errors.h"
#include "_py/python.h"
#include "_py/ref.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/construct/construct.h"
#include "services/data/dframe/frame.h"

namespace tarn::py {

using FramePtr = std::shared_ptr<const dframe::TarnDFrame>;

struct DFrameObject {
    PyObject_HEAD FramePtr* frame;  // owned; never null for a constructed object
};

inline const FramePtr& frame_ptr_of(PyObject* self) { return *reinterpret_cast<DFrameObject*>(self)->frame; }
inline const dframe::TarnDFrame& frame_of(PyObject* self) { return *frame_ptr_of(self); }

// Runs a body that may throw the frame's own faults and turns them into the
// Python exceptions of the class.
template <class F>
PyObject* frame_call(F&& body) noexcept {
    try {
        return body();
    } catch (const dframe::NoColumn& e) {
        set_error(PyExc_KeyError, "no column '" + e.name + "'");
        return nullptr;
    } catch (const dframe::FrameValueError& e) {
        set_error(PyExc_ValueError, e.message);
        return nullptr;
    } catch (const dframe::CsvError& e) {
        set_error(PyExc_OSError, e.message);
        return nullptr;
    } catch (...) {
        set_error_from_current_exception();
        return nullptr;
    }
}

// Sets the TypeError "{format_before}'{type}' object cannot be converted to
// '{format_after}'" for `obj` and returns false.
bool type_name_error(PyObject* obj, const char* format_before, const char* format_after);

// A str as UTF-8 text; false with the error set (a lone surrogate).
bool utf8_of(PyObject* s, std::string& out);

// The items of a sequence argument as a new list; false with the TypeError
// naming the argument (a text is refused as a list).
bool arg_sequence(PyObject* value, const char* name, Ref& out);

// A sequence of texts (a single text refused), naming `name` in its errors.
bool arg_str_list(PyObject* value, const char* name, std::vector<std::string>& out);

// A text argument, copied.
bool arg_text(const BoundArgs& a, std::size_t i, std::string& out);

// A dict of texts to texts (`spec` of an aggregation), in the dict's order;
// the TypeError names `name`.
bool arg_text_pairs(PyObject* value, const char* name, std::vector<std::pair<std::string, std::string>>& out);

// One column name as a text, or a sequence of names (a text tried first).
bool arg_keys(PyObject* value, const char* name, std::vector<std::string>& out);

// An integer argument (bools pass, as for any int), signed or unsigned 64-bit.
bool arg_i64(PyObject* value, const char* name, std::int64_t& out);
bool arg_u64(PyObject* value, const char* name, std::uint64_t& out);

// A float argument (anything the float conversion takes).
bool arg_f64(PyObject* value, const char* name, double& out);

// `seed`: nothing when not given or None, else an unsigned 64-bit integer.
bool arg_seed(PyObject* value, std::optional<std::uint64_t>& out);

// A dict of texts to texts, read from a snapshot of its items in the dict's
// order; anything else is the TypeError naming `name`.
bool arg_text_dict(PyObject* value, const char* name, std::vector<std::pair<std::string, std::string>>& out);

// A new list of the names, in order.
PyObject* names_list(const std::vector<std::string>& names);

// One cell as a new Python object.
PyObject* cell_into_py(const dframe::Series& s, std::size_t row);

// `TarnDFrame_::to_records`: a new list of one dict per row, keys in column
// order; a field that cannot be set is reported on stderr and left out.
PyObject* frame_to_records(const dframe::TarnDFrame& f);

// A new list of bools, one per flag.
PyObject* bool_list(const std::vector<std::uint8_t>& flags);

}  // namespace tarn::py
