// The differential check shared by the tests and the differential fuzzer: one
// text through the library's readers and through the previous reader, and the
// first difference between their answers, if any.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The first difference between the library's answers for `text` and the
// previous reader's (as a request and as a whole JSON text), or empty.
inline std::string difference(std::string_view text) {
    chart_input::ChartRequest now, before;
    json::Error now_error, before_error;
    const bool now_ok = chart_input::read_request(text, now, now_error);
    const bool before_ok = oracle::read_request(text, before, before_error);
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
