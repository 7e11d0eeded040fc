// The call path as it stood before one read per call and one page buffer:
// every builder read its own request text and returned its page as a text,
// every step after it copied and searched that text, and the request's
// chart-method keys were found by reading the text again. Kept frozen under
// tests/oracle/previous_path/ (the reader it read with is the previous reader
// of tests/oracle/previous_reader.h, which answers as it did) as the oracle of
// the differential tests and of the differential fuzzer of the call path: the
// same requests through both paths give the same pages byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn::oracle::path {

// The page (or answer) of the function-table row `name` for `request`, the
// request's chart-method keys applied after a chart builder; nothing when no
// row of that name has a body.
std::optional<std::string> call(std::string_view name, std::string_view request);

// True when the chart builder of row `name` has a frozen form. Builders written
// after the path changed have none: the frozen path calls them as they are.
bool has_frozen_form(std::string_view name);

}  // namespace tarn::oracle::path
