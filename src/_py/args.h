// Argument binding and conversion for the functions and methods the module
// exposes. Each callable is described by a row (see function_table.h); a call
// binds its arguments against the row's parameter list with the same rules as
// a Python `def`, then the body converts each argument it uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "_py/python.h"

namespace tarn::py {

enum class ParamKind : std::uint8_t {
    PositionalOrKeyword,
    KeywordOnly,
};

struct Param {
    const char* name;  // ASCII
    bool required = false;
    ParamKind kind = ParamKind::PositionalOrKeyword;
};

// Positional-or-keyword parameters come first, keyword-only ones after them.
struct ParamList {
    std::span<const Param> params;
    bool var_keywords = false;  // accepts **kwargs
};

// Most parameters any callable has (`config` has 31).
inline constexpr std::size_t MAX_PARAMS = 40;

// Arguments bound to parameters: borrowed references, null where a parameter
// was not given; `kwargs` holds the further keywords when the callable takes
// **kwargs (a new dictionary, in call order; null when there were none).
struct BoundArgs {
    const char* prefix = "";  // "Chart." for methods, "" for module functions
    const char* name = "";
    const ParamList* list = nullptr;
    std::array<PyObject*, MAX_PARAMS> values{};
    PyObject* kwargs = nullptr;

    BoundArgs() = default;
    BoundArgs(const BoundArgs&) = delete;
    BoundArgs& operator=(const BoundArgs&) = delete;
    ~BoundArgs() { Py_XDECREF(kwargs); }

    bool given(std::size_t i) const { return values[i] != nullptr; }
    // Given and not None.
    bool present(std::size_t i) const { return values[i] != nullptr && values[i] != Py_None; }
    PyObject* operator[](std::size_t i) const { return values[i]; }
    const char* param_name(std::size_t i) const { return list->params[i].name; }
};

// Binds a vectorcall argument vector. On failure returns false with the
// TypeError set that a Python function of the same signature would raise:
//   "{prefix}{name}() takes {n} positional arguments but {k} were given"
//   "{prefix}{name}() takes from {r} to {n} positional arguments but {k} were given"
//   "{prefix}{name}() got an unexpected keyword argument '{keyword}'"
//   "{prefix}{name}() got multiple values for argument '{parameter}'"
//   "{prefix}{name}() missing {k} required positional argument(s): 'a', 'b', and 'c'"
bool bind(const char* prefix, const char* name, const ParamList& list, PyObject* const* args, Py_ssize_t nargs,
          PyObject* kwnames, BoundArgs& out);

// Conversions. Each returns false with a Python exception set when the value
// cannot be converted; a TypeError reads "argument '{parameter}': {reason}".

// `str` (or a subclass) as UTF-8, valid while the argument lives. A text that
// cannot be written as UTF-8 (a lone surrogate) raises the interpreter's
// UnicodeEncodeError unchanged.
bool arg_str(const BoundArgs& a, std::size_t i, std::string_view& out);

// `str` or `None`: nothing when the argument was not given or is `None`, else
// the text as `arg_str` reads it (same errors).
bool arg_opt_str(const BoundArgs& a, std::size_t i, std::optional<std::string_view>& out);

// Puts "argument '{name}': " in front of the message of the exception being
// raised, keeping its type; with `type_errors_only`, any other exception is
// left as it is. Returns false.
bool name_argument_error(std::string_view name, bool type_errors_only = false);

// Sets the TypeError "argument '{parameter}': '{type}' object cannot be
// converted to '{target}'" and returns false.
bool cannot_convert(const BoundArgs& a, std::size_t i, const char* target);

}  // namespace tarn::py
