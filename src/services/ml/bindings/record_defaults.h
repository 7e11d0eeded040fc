// The defaults of an entry's request keys, read from the entry's key record
// (services/ml/key_records.cpp): the default the reference documents is the
// one the binding falls back to, written once.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/json.h"

namespace tarn::ml::helpers {

// The default of `key` in the record of `entry`, read as its record's type
// writes it ("1.0", "1000", "true", "\"hinge\""). A key the record holds
// without a default, or not at all, is a fault of the binding asking for it:
// std::logic_error.
double record_number(std::string_view entry, std::string_view key);
std::uint64_t record_count(std::string_view entry, std::string_view key);
std::int32_t record_int32(std::string_view entry, std::string_view key);
bool record_flag(std::string_view entry, std::string_view key);
std::string_view record_text(std::string_view entry, std::string_view key);
std::vector<double> record_numbers(std::string_view entry, std::string_view key);

// The options of one call to `entry`: each the request's value when it
// qualifies (as number_option, count_option, flag_option and text_option read
// it), else the record's default.
class RecordOptions {
  public:
    RecordOptions(std::string_view entry, const kit::json::Value& request) : entry_(entry), request_(request) {}
    double number(std::string_view key) const;
    std::uint64_t count(std::string_view key) const;
    bool flag(std::string_view key) const;
    std::string_view text(std::string_view key) const;
    // The request's list when every element is a number, else the record's.
    std::vector<double> numbers(std::string_view key) const;

  private:
    std::string_view entry_;
    const kit::json::Value& request_;
};

}  // namespace tarn::ml::helpers
