// Text and pattern operations: `str_upper`, `str_lower`, `str_strip`,
// `str_len`, `str_slice` (`substr`), `str_pad` (`pad_str`), `str_split_get`,
// `str_cat` (`concat_str`, `str_join`), `str_replace`, the plain tests and
// the regular-expression methods.
#include "_py/dframe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "_py/dframe_call.h"
#include "_py/dframe_column_blocks.h"
#include "_py/function_table.h"
#include "services/data/dframe/transform/strings.h"

namespace tarn::py {

namespace {

using dframe::TarnDFrame;

// RULE is fixed per table row, so `str_upper` and `str_lower` share all their argument handling
// and differ only in the value handed to the case function.
template <dframe::CaseRule RULE>
PyObject* str_case(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::str_case(frame_of(self), col, RULE)); });
}

// `start` and `end` are signed, so negative values reach the slicing function unchanged; nothing
// is clamped here.
PyObject* str_slice(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::int64_t start = 0;
    std::optional<std::int64_t> end;
    if (!arg_text(a, 0, col) || !arg_i64(a[1], "start", start)) return nullptr;
    // `end` stays empty when the argument is absent, which keeps "no end" apart from an end of 0.
    // The value goes through a plain integer first because arg_i64 fills an int64 and not an
    // optional.
    if (a.present(2)) {
        std::int64_t e = 0;
        if (!arg_i64(a[2], "end", e)) return nullptr;
        end = e;
    }
    return frame_call([&] { return dframe_into_py(dframe::str_slice(frame_of(self), col, start, end)); });
}

PyObject* str_pad(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::uint64_t width = 0;
    // These two defaults are repeated in the text signatures of `str_pad` and `pad_str`; the code
    // uses the ones here, so a change must be made in all three places.
    std::string side = "left";
    std::string fillchar = " ";
    if (!arg_text(a, 0, col) || !arg_u64(a[1], "width", width)) return nullptr;
    // An optional argument is read only if it was given, so the default survives otherwise. A call
    // with col and width 5 alone pads with side "left" and a single space. The wording of `side`
    // and the length of `fillchar` are not checked here.
    if ((a.given(2) && !arg_text(a, 2, side)) || (a.given(3) && !arg_text(a, 3, fillchar))) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::str_pad(frame_of(self), col, width, side, fillchar)); });
}

// The index is read as unsigned, so it counts pieces from the front; there is no counting back
// from the end as in `iloc`.
PyObject* str_split_get(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string sep;
    std::uint64_t index = 0;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, sep) || !arg_u64(a[2], "index", index)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::str_split_get(frame_of(self), col, sep, index)); });
}

// The only method of this group whose first argument is a list of columns. The list must consist
// of strings and is read in order, which decides the order the columns are passed on in.
PyObject* str_cat(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> cols;
    std::string sep;
    std::string out;
    if (!arg_str_list(a[0], "cols", cols) || !arg_text(a, 1, sep) || !arg_text(a, 2, out)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::str_cat(frame_of(self), cols, sep, out)); });
}

PyObject* str_replace(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string pattern;
    std::string replacement;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, pattern) || !arg_text(a, 2, replacement)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::str_replace(frame_of(self), col, pattern, replacement)); });
}

// Returns one list of bools and not a new frame, so the result serves as a row mask. The second
// argument is read by position, which lets the table call it pattern, prefix or suffix depending
// on the test.
template <dframe::TextTest TEST>
PyObject* str_test(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string needle;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, needle)) return nullptr;
    return frame_call([&] { return bool_list(dframe::str_test(frame_of(self), col, needle, TEST)); });
}

// Takes the same arguments as str_test and also gives a list of bools, but goes to a function of
// its own, without a TextTest to choose the comparison.
PyObject* str_match(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string pattern;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, pattern)) return nullptr;
    return frame_call([&] { return bool_list(dframe::str_match(frame_of(self), col, pattern)); });
}

// For pattern functions that give back a frame. BODY must have exactly this signature, by-value
// result and two string references included, or the table row will not compile.
template <TarnDFrame (*BODY)(const TarnDFrame&, const std::string&, const std::string&)>
PyObject* pattern_body(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string pattern;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, pattern)) return nullptr;
    return frame_call([&] { return dframe_into_py(BODY(frame_of(self), col, pattern)); });
}

using dframe::CaseRule;
using dframe::TextTest;

constexpr Param COL[] = {{"col", true}};
// An entry without the flag is optional, like `end` here. Its position still counts: str_slice
// asks for index 2, and str_pad asks for 2 and 3.
constexpr Param SLICE[] = {{"col", true}, {"start", true}, {"end"}};
constexpr Param PAD[] = {{"col", true}, {"width", true}, {"side"}, {"fillchar"}};
constexpr Param SPLIT[] = {{"col", true}, {"sep", true}, {"index", true}};
constexpr Param CAT[] = {{"cols", true}, {"sep", true}, {"out", true}};
constexpr Param REPLACE[] = {{"col", true}, {"pattern", true}, {"replacement", true}};
constexpr Param COL_PATTERN[] = {{"col", true}, {"pattern", true}};
// Same shape as COL_PATTERN with another keyword, so that prefix= and suffix= work in calls and in
// error texts while str_test stays unaware of the difference.
constexpr Param COL_PREFIX[] = {{"col", true}, {"prefix", true}};
constexpr Param COL_SUFFIX[] = {{"col", true}, {"suffix", true}};

// Several rows are second names for the same function with the same signature: `substr`,
// `pad_str`, `concat_str` and `str_join`. A change to the shared function changes all its names.
constexpr FunctionRow ROWS[] = {
    {"str_upper", "($self, col)", {COL}, &str_case<CaseRule::Upper>},
    {"str_lower", "($self, col)", {COL}, &str_case<CaseRule::Lower>},
    {"str_strip", "($self, col)", {COL}, &column_method<&dframe::str_strip>},
    {"str_len", "($self, col)", {COL}, &column_method<&dframe::str_len>},
    {"str_slice", "($self, col, start, end=None)", {SLICE}, &str_slice},
    {"substr", "($self, col, start, end=None)", {SLICE}, &str_slice},
    {"str_pad", "($self, col, width, side='left', fillchar=' ')", {PAD}, &str_pad},
    {"pad_str", "($self, col, width, side='left', fillchar=' ')", {PAD}, &str_pad},
    {"str_split_get", "($self, col, sep, index)", {SPLIT}, &str_split_get},
    {"str_cat", "($self, cols, sep, out)", {CAT}, &str_cat},
    {"concat_str", "($self, cols, sep, out)", {CAT}, &str_cat},
    {"str_join", "($self, cols, sep, out)", {CAT}, &str_cat},
    {"str_replace", "($self, col, pattern, replacement)", {REPLACE}, &str_replace},
    {"str_contains", "($self, col, pattern)", {COL_PATTERN}, &str_test<TextTest::Contains>},
    {"str_startswith", "($self, col, prefix)", {COL_PREFIX}, &str_test<TextTest::StartsWith>},
    {"str_endswith", "($self, col, suffix)", {COL_SUFFIX}, &str_test<TextTest::EndsWith>},
    {"str_match", "($self, col, pattern)", {COL_PATTERN}, &str_match},
    {"str_count", "($self, col, pattern)", {COL_PATTERN}, &pattern_body<&dframe::str_count>},
    {"str_extract", "($self, col, pattern)", {COL_PATTERN}, &pattern_body<&dframe::str_extract>},
};
// A mismatch in the rows is caught by the compiler here, before the table is turned into method
// entries.
static_assert(rows_fit(ROWS));
constexpr FunctionTable TABLE{"TarnDFrame.", ROWS};

}  // namespace

// Appends to what is already in `out` and never clears it, so it can be called in sequence with
// the functions of the other method groups.
void dframe_string_methods(std::vector<PyMethodDef>& out) { append_method_defs<TABLE>(out); }

}  // namespace tarn::py
