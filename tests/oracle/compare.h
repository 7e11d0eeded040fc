// The differential check shared by the tests and the differential fuzzer: one
// text through the library's readers and through the previous reader, and the
// first difference between their answers, if any.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/json.h"
#include "oracle/previous_reader.h"
#include "services/plot/chart_input/parse.h"

namespace tarn::oracle {

// Numbers bit for bit (a negative zero is not a zero); everything else by ==.
template <class T>
bool same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    } else {
        return a == b;
    }
}
template <class T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}
template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

inline bool same_value(const json::Value& a, const json::Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case json::Kind::Double: return same(std::get<double>(a.v), std::get<double>(b.v));
    case json::Kind::Array: {
        const json::Array& x = a.as_array();
        const json::Array& y = b.as_array();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!same_value(x[i], y[i])) return false;
        return true;
    }
    case json::Kind::Object: {
        const json::Object& x = a.as_object();
        const json::Object& y = b.as_object();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].first != y[i].first || !same_value(x[i].second, y[i].second)) return false;
        return true;
    }
    case json::Kind::Null: return true;
    case json::Kind::Bool: return a.as_bool() == b.as_bool();
    case json::Kind::UInt: return std::get<std::uint64_t>(a.v) == std::get<std::uint64_t>(b.v);
    case json::Kind::Int: return std::get<std::int64_t>(a.v) == std::get<std::int64_t>(b.v);
    case json::Kind::String: return a.as_string() == b.as_string();
    }
    return false;
}

// clang-format off
#define TARN_ORACLE_ARGS(X) \
    X(labels) X(values) X(x) X(y) X(z) X(x_labels) X(series) X(matrix) X(parents) X(categories) X(categories2) \
    X(x_categories) X(y_categories) X(category_series) X(open) X(high) X(low) X(close) X(volume) X(sizes) \
    X(overlay) X(left) X(right) X(start) X(end) X(size) X(charts) X(value) X(lats) X(lons) X(axes) X(words) \
    X(frequencies) X(data) X(mesh_i) X(mesh_j) X(mesh_k) X(u) X(v) X(w) X(field)
// clang-format on

// The first field in which two requests differ, or empty.
inline std::string request_difference(const chart_input::ChartRequest& a, const chart_input::ChartRequest& b) {
    if (a.title != b.title) return "title";
#define TARN_ORACLE_ARG(name) \
    if (!same(a.args.name, b.args.name)) return #name;
    TARN_ORACLE_ARGS(TARN_ORACLE_ARG)
#undef TARN_ORACLE_ARG
#define TARN_ORACLE_OPT(key, type, reader) \
    if (!same(a.opts.key, b.opts.key)) return #key;
    TARN_CHART_OPTS(TARN_ORACLE_OPT)
#undef TARN_ORACLE_OPT
    return {};
}

// ---- missing numbers ----------------------------------------------------------
// The library reads a null inside a list of numbers as 0, where the previous
// reader refused the whole request. Its answers are compared with the previous
// reader's for the same text with those nulls written as "0   " (the same
// length, so that every fault keeps its place).

template <class T>
struct ListDepth : std::integral_constant<int, 0> {};
template <class T>
struct ListDepth<std::optional<T>> : ListDepth<T> {};
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct ListDepth<std::vector<T>> : std::integral_constant<int, 1> {};
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct ListDepth<std::vector<std::vector<T>>> : std::integral_constant<int, 2> {};

// The list level at which the field of `key` holds numbers (1: a list of
// numbers, 2: a list of lists of numbers), or 0.
inline int number_level(std::string_view key) {
    using chart_input::ChartArgs;
    using chart_input::ChartOpts;
#define TARN_ORACLE_ARG_LEVEL(name) \
    if (key == #name) return ListDepth<decltype(ChartArgs::name)>::value;
    TARN_ORACLE_ARGS(TARN_ORACLE_ARG_LEVEL)
#undef TARN_ORACLE_ARG_LEVEL
    if (key == "x_values") return number_level("x");
    if (key == "y_values") return number_level("y");
    if (key == "z_values") return number_level("z");
    // Options with a lenient reader of their own read nulls as they always did.
#define TARN_ORACLE_OPT_LEVEL(name, type, reader) \
    if (key == #name) return std::string_view(#reader) == "strict" ? ListDepth<decltype(ChartOpts::name)>::value : 0;
    TARN_CHART_OPTS(TARN_ORACLE_OPT_LEVEL)
#undef TARN_ORACLE_OPT_LEVEL
    return 0;
}

namespace missing {

constexpr std::size_t GIVE_UP = std::string_view::npos;

inline std::size_t skip_ws(std::string_view t, std::size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}

// The index after the string that starts at `i`, or GIVE_UP.
inline std::size_t skip_string(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return GIVE_UP;
}

// Walks the value at `i` inside `level` lists of a field whose numbers stand
// at list level `numbers`, rewriting the nulls there; the index after it, or
// GIVE_UP where the text stops making sense (the readers then refuse it alike).
// Passes a value without looking inside (for values deeper than any list of
// numbers): brackets counted, strings skipped.
inline std::size_t pass(std::string_view t, std::size_t i) {
    std::size_t open = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '"') {
            i = skip_string(t, i);
            if (i == GIVE_UP) return GIVE_UP;
            if (open == 0) return i;
            continue;
        }
        if (c == '[' || c == '{') ++open;
        else if (c == ']' || c == '}') {
            if (open == 0) return i;
            if (--open == 0) return i + 1;
        } else if (open == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            return i;
        }
        ++i;
    }
    return open == 0 ? i : GIVE_UP;
}

inline std::size_t walk(std::string_view t, std::size_t i, int numbers, int level, std::string& out) {
    if (i >= t.size()) return GIVE_UP;
    if (level > 2) return pass(t, i);
    if (t[i] == '"') return skip_string(t, i);
    if (t[i] == '[' || t[i] == '{') {
        const char close = t[i] == '[' ? ']' : '}';
        i = skip_ws(t, i + 1);
        if (i < t.size() && t[i] == close) return i + 1;
        for (;;) {
            if (close == '}') {
                if (i >= t.size() || t[i] != '"') return GIVE_UP;
                i = skip_ws(t, skip_string(t, i));
                if (i >= t.size() || t[i] != ':') return GIVE_UP;
                i = skip_ws(t, i + 1);
            }
            if (close == ']' && level + 1 == numbers && t.substr(i, 4) == "null") {
                out.replace(i, 4, "0   ");
                i += 4;
            } else {
                i = walk(t, i, close == ']' ? numbers : 0, level + 1, out);
                if (i == GIVE_UP) return GIVE_UP;
            }
            i = skip_ws(t, i);
            if (i < t.size() && t[i] == ',') {
                i = skip_ws(t, i + 1);
                continue;
            }
            if (i < t.size() && t[i] == close) return i + 1;
            return GIVE_UP;
        }
    }
    while (i < t.size() && t[i] != ',' && t[i] != ']' && t[i] != '}' && t[i] != ' ' && t[i] != '\t' && t[i] != '\n' &&
           t[i] != '\r')
        ++i;
    return i;
}

}  // namespace missing

// `text` with every null that stands for a missing number of a request field
// written as "0   ".
inline std::string missing_numbers_as_zero(std::string_view text) {
    std::string out(text);
    std::size_t i = missing::skip_ws(text, 0);
    if (i >= text.size() || text[i] != '{') return out;
    i = missing::skip_ws(text, i + 1);
    while (i < text.size() && text[i] == '"') {
        const std::size_t key_end = missing::skip_string(text, i);
        if (key_end == missing::GIVE_UP) return out;
        const std::optional<json::Value> key = json::parse(text.substr(i, key_end - i));
        i = missing::skip_ws(text, key_end);
        if (!key || !key->is_string() || i >= text.size() || text[i] != ':') return out;
        i = missing::skip_ws(text, i + 1);
        i = missing::walk(text, i, number_level(key->as_string()), 0, out);
        if (i == missing::GIVE_UP) return out;
        i = missing::skip_ws(text, i);
        if (i >= text.size() || text[i] != ',') return out;
        i = missing::skip_ws(text, i + 1);
    }
    return out;
}

// The first difference between the library's answers for `text` and the
// previous reader's (as a request and as a whole JSON text), or empty. The
// previous reader reads the text with its missing numbers written as 0.
inline std::string difference(std::string_view text) {
    chart_input::ChartRequest now, before;
    json::Error now_error, before_error;
    const bool now_ok = chart_input::read_request(text, now, now_error);
    const bool before_ok = oracle::read_request(missing_numbers_as_zero(text), before, before_error);
    if (now_ok != before_ok)
        return "request: " + (now_ok ? std::string("read now, refused before: ") + before_error.text()
                                     : "refused now (" + now_error.text() + "), read before");
    if (!now_ok && now_error.text() != before_error.text())
        return "request fault: now " + now_error.text() + ", before " + before_error.text();
    if (now_ok) {
        if (std::string field = request_difference(now, before); !field.empty()) return "request field " + field;
    }

    json::Error now_parse_error, before_parse_error;
    const std::optional<json::Value> now_value = json::parse(text, &now_parse_error);
    const std::optional<json::Value> before_value = oracle::parse(text, &before_parse_error);
    if (now_value.has_value() != before_value.has_value()) return "parse: accepted by one reader only";
    if (!now_value && now_parse_error.text() != before_parse_error.text())
        return "parse fault: now " + now_parse_error.text() + ", before " + before_parse_error.text();
    if (now_value && !same_value(*now_value, *before_value)) return "parse: values differ";
    return {};
}

}  // namespace tarn::oracle
