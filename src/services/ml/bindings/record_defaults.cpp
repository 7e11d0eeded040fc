/*
 * Finds the default text of a request key in the key records and turns it into a number, flag,
 * text or list. The lookups share default_text and then parse strictly, and a default that does
 * not fit the asked type throws instead of yielding a made-up value. RecordOptions lays a request
 * over these defaults, one key at a time.
 */
#include "services/ml/bindings/record_defaults.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "services/ml/bindings/helpers.h"
#include "services/ml/key_records.h"

namespace tarn::ml::helpers {

namespace {

// Builds messages of the form "ml_linear_svc.tol: the record holds no such key". It never returns,
// which lets callers end a path with it without a return value.
[[noreturn]] void no_default(std::string_view entry, std::string_view key, std::string_view why) {
    throw std::logic_error(std::string(entry) + "." + std::string(key) + ": " + std::string(why));
}

// The first record with the entry's name decides: a key it lacks throws at once and later records
// are not searched.
std::string_view default_text(std::string_view entry, std::string_view key) {
    for (const records::MlEntryKeys& e : entry_keys()) {
        if (e.entry != entry) continue;
        for (const records::MlKeyDoc& k : e.request)
            if (k.name == key) {
                if (k.default_value.empty()) no_default(entry, key, "the record gives no default");
                return k.default_value;
            }
        no_default(entry, key, "the record holds no such key");
    }
    no_default(entry, key, "no record of the entry");
}

template <class T>
T parsed(std::string_view entry, std::string_view key) {
    const std::string_view text = default_text(entry, key);
    T value{};
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up. For a count, "10" gives 10, while "1.5" stops at the point
    // and throws, as does "-1".
    if (fault != std::errc{} || end != text.data() + text.size()) no_default(entry, key, "the default is no such number");
    return value;
}

}  // namespace

double record_number(std::string_view entry, std::string_view key) { return parsed<double>(entry, key); }

std::uint64_t record_count(std::string_view entry, std::string_view key) {
    return parsed<std::uint64_t>(entry, key);
}

std::int32_t record_int32(std::string_view entry, std::string_view key) { return parsed<std::int32_t>(entry, key); }

bool record_flag(std::string_view entry, std::string_view key) {
    const std::string_view text = default_text(entry, key);
    if (text == "true") return true;
    if (text == "false") return false;
    no_default(entry, key, "the default is no flag");
}

// Returns a view without the outer quotes, so "hinge" in quotes, 7 characters, becomes the 5
// inside. The length test keeps a lone quote from counting as both ends.
std::string_view record_text(std::string_view entry, std::string_view key) {
    const std::string_view text = default_text(entry, key);
    // The records write a text as its JSON string, without escapes.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"' ||
        text.substr(1, text.size() - 2).find_first_of("\"\\") != std::string_view::npos)
        no_default(entry, key, "the default is no plain text");
    return text.substr(1, text.size() - 2);
}

// An empty list is a valid default and gives an empty vector.
std::vector<double> record_numbers(std::string_view entry, std::string_view key) {
    const std::optional<kit::json::Value> list = kit::json::parse(default_text(entry, key));
    std::vector<double> out;
    if (!list || !list->is_array()) no_default(entry, key, "the default is no list");
    for (const kit::json::Value& e : list->as_array()) {
        if (!e.is_number()) no_default(entry, key, "the default is no list of numbers");
        out.push_back(e.as_double());
    }
    return out;
}

// The record's default is worked out before the request is looked at, so a key without one throws
// even when the request gives a value. The same holds for count and flag, but not for text and
// numbers.
double RecordOptions::number(std::string_view key) const {
    return number_option(request_, key, record_number(entry_, key));
}

std::uint64_t RecordOptions::count(std::string_view key) const {
    return count_option(request_, key, record_count(entry_, key));
}

bool RecordOptions::flag(std::string_view key) const { return flag_option(request_, key, record_flag(entry_, key)); }

std::vector<double> RecordOptions::numbers(std::string_view key) const {
    if (const kit::json::Value* a = member(request_, key); a != nullptr && a->is_array()) {
        std::vector<double> given;
        for (const kit::json::Value& e : a->as_array()) {
            // One element of another type discards the whole given list: [1, "a"] yields the
            // record's list, not [1]. An empty list in the request is kept as given.
            if (!e.is_number()) return record_numbers(entry_, key);
            given.push_back(e.as_double());
        }
        return given;
    }
    return record_numbers(entry_, key);
}

// The view may point into the request's own string, so it must not outlive the request.
std::string_view RecordOptions::text(std::string_view key) const {
    const std::string* given = text_option(request_, key);
    return given != nullptr ? std::string_view(*given) : record_text(entry_, key);
}

}  // namespace tarn::ml::helpers
