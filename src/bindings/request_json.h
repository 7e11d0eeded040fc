// The request JSON text written from the arguments of a fast call. Each slot
// of the request has its own number and text form: the title, labels, theme
// and keyword names use the request escaping (escaping D: " \ tab LF CR
// escaped, other controls as \u00xx, the rest as UTF-8), texts inside keyword
// values the standard JSON escaping (\b \f \n \r \t); "values" are plain
// shortest numbers, numeric labels the numeric label form, and numbers inside
// keyword values the JSON float form with a signed exponent.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarn::request_json {

// `{"title":"..."`: the request's opening and its title.
void begin_request(std::string& out, std::string_view title);
// `,"values":[...]`, each number in the shortest positional form (NaN and the
// infinities as 0, negative zero as -0).
void put_values(std::string& out, std::span<const double> values);
// `,"labels":[...]`: texts, or numbers written as texts in the numeric label form.
void put_text_labels(std::string& out, std::span<const std::string_view> labels);
void put_number_labels(std::string& out, std::span<const double> labels);
// `,"theme":"..."`.
void put_theme(std::string& out, std::string_view theme);
// `,"name":` before a keyword argument's value.
void begin_keyword(std::string& out, std::string_view name);
// `}`.
void end_request(std::string& out);

// A text in the request escaping (quotes included).
void put_request_text(std::string& out, std::string_view text);

// Scalars inside keyword values.
void put_null(std::string& out);
void put_bool(std::string& out, bool value);
void put_int(std::string& out, std::int64_t value);
// Finite: the JSON float form with a signed exponent (1.0, 1e+16, 1.5e-7);
// NaN and the infinities: null.
void put_float(std::string& out, double value);
// Standard JSON escaping.
void put_text(std::string& out, std::string_view text);

}  // namespace tarn::request_json
