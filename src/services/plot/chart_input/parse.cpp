// `parse_all`: one pass over the request text. The title is checked as it is
// read; every data and option member is read straight into its field; every
// other member is read (it must be well-formed JSON) and dropped. Faults of JSON
// syntax and of the title end the reading where they are found. Conversion
// faults and repeated fields are only noted, per record, and reported once the
// whole object has been read, at its closing brace: data fields before options,
// each in text order.

#include "services/plot/chart_input/parse.h"

#include <bitset>
#include <cstdio>
#include <string>

#include "kit/json.h"
#include "services/plot/chart_input/request_fields.h"
#include "services/plot/chart_input/sanitize.h"

namespace tarn::chart_input {
namespace {

// The first fault of one record's fields in text order: a field given a second
// time (also after a null) or a value that did not convert.
template <std::size_t N>
struct FieldFaults {
    std::bitset<N> seen;
    std::string first;

    void note(const FieldRule& rule, std::string fault) {
        if (!first.empty()) return;
        if (seen[rule.slot]) {
            first = "duplicate field `" + std::string(rule.field) + "`";
            return;
        }
        seen[rule.slot] = true;
        first = std::move(fault);
    }
};

// "invalid type: {found}, expected {wanted}" for the value at the reader's
// position, reported at its first byte. Arrays and objects are named without
// being read; other values are read first, so a malformed one reports its
// syntax fault instead. Always returns false.
bool wrong_type(json::Reader& r, std::string_view wanted, int depth) {
    r.skip_ws();
    const std::size_t at = r.pos();
    if (r.at_end()) return r.fail(json::faults::EOF_VALUE);
    std::string found;
    if (r.peek() == '[') {
        found = "sequence";
    } else if (r.peek() == '{') {
        found = "map";
    } else {
        json::Value v;
        if (!r.read_value(v, depth)) return false;
        found = json::describe(v);
    }
    return r.fail_at("invalid type: " + found + ", expected " + std::string(wanted), at + 1);
}

bool read_request(json::Reader& r, ChartRequest& req) {
    r.skip_ws();
    if (r.at_end()) return r.fail(json::faults::EOF_VALUE);
    if (r.peek() != '{') return wrong_type(r, "struct All", 0);

    FieldFaults<DATA_FIELD_COUNT> data_faults;
    FieldFaults<OPTION_FIELD_COUNT> option_faults;
    bool have_title = false;
    std::string key;
    json::Value ignored;

    json::Reader::Step step = r.open_object(0);
    for (; step == json::Reader::Step::Item; step = r.after_member()) {
        if (!r.read_key(key)) return false;
        r.skip_ws();

        if (key == "title") {
            if (have_title) return r.fail_at("duplicate field `title`", r.pos());
            have_title = true;
            if (r.peek() != '"' || r.at_end()) return wrong_type(r, "a string", 1);
            if (!r.read_string(req.title)) return false;
        } else if (const FieldRule* rule = find_field_rule(key)) {
            std::string fault;
            if (!rule->read(req, r, fault)) return false;
            if (rule->group == FieldGroup::Data) data_faults.note(*rule, std::move(fault));
            else option_faults.note(*rule, std::move(fault));
        } else {
            if (!r.read_value(ignored, 1)) return false;
            ignored = json::Value();
        }
    }
    if (step == json::Reader::Step::Fault) return false;

    // The reader has just passed the closing brace: columns name the brace itself.
    const std::size_t closing_brace = r.pos();
    if (!data_faults.first.empty()) return r.fail_at(std::move(data_faults.first), closing_brace);
    if (!option_faults.first.empty()) return r.fail_at(std::move(option_faults.first), closing_brace);

    r.skip_ws();
    if (!r.at_end()) return r.fail_at("trailing characters", r.pos() + 1);
    return true;
}

void report(const json::Error& error) {
    const std::string line = "tarnwick: failed to parse chart input JSON (" + error.text() + "), using defaults\n";
    // One call, so the line is written under the stream's lock in one piece.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

bool read_request(std::string_view text, ChartRequest& out, json::Error& error) {
    // Most requests hold no non-finite token, and are read in place without
    // looking for one first: a text the reader accepts holds no I or N outside
    // its strings, so the clean-up would have left it as it is. Only a refused
    // text is looked at, and read again once cleaned when it holds a token
    // (positions then refer to the cleaned text); without one, the clean-up
    // changes nothing and the fault stands.
    {
        json::Reader reader(text);
        if (read_request(reader, out)) return true;
        error = reader.error();
    }
    const std::size_t first = first_non_finite_token(text);
    if (first == std::string_view::npos) return false;
    const std::string cleaned = sanitize_from(text, first);
    out = ChartRequest{};
    json::Reader reader(cleaned);
    if (read_request(reader, out)) return true;
    error = reader.error();
    return false;
}

ChartRequest parse_all(std::string_view text) {
    ChartRequest req;
    json::Error error;
    if (read_request(text, req, error)) return req;
    report(error);
    return ChartRequest{};
}

}  // namespace tarn::chart_input
