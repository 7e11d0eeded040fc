// `parse_all` and `Request::read`: one pass over the request text. The title
// is checked as it is read; every data and option member is read straight into
// its field; every other member is read (it must be well-formed JSON) and only
// its place noted. Faults of JSON syntax and of the title end the reading of
// the records where they are found. Conversion faults and repeated fields are
// only noted, per record, and reported once the whole object has been read, at
// its closing brace: data fields before options, each in text order.
//
// The members themselves outlive a fault of the records: the pass goes on to
// the end of the object whenever the text is still well-formed JSON, so that
// readers of keys of their own see every member of a request whose records did
// not read.

#include "services/plot/chart_input/parse.h"

#include <bitset>
#include <cstdio>
#include <string>
#include <utility>

#include "kit/json.h"
#include "services/plot/chart_input/request.h"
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

// What one pass found.
struct Pass {
    bool records_ok = false;  // the records are filled
    bool object_ok = false;   // the text is one well-formed object; the members list it
    json::Error records_error;
};

// A fault of the records alone, at byte offset `at` (the reader goes on).
void records_fault(Pass& pass, const json::Reader& r, std::string message, std::size_t at) {
    pass.records_error.message = std::move(message);
    auto [line, column] = r.position_of(at);
    pass.records_error.line = line;
    pass.records_error.column = column;
}

// "invalid type: {found}, expected {wanted}" for the value at the reader's
// position, reported at its first byte. Arrays and objects are named without
// being read (the reader stays at them); other values are read first, so a
// malformed one reports its syntax fault instead (false).
bool type_fault(json::Reader& r, std::string_view wanted, int depth, std::string& message, std::size_t& at) {
    r.skip_ws();
    at = r.pos() + 1;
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
    message = "invalid type: " + found + ", expected " + std::string(wanted);
    return true;
}

// One pass over `text`. `members` (when given) receives every member.
Pass read_pass(std::string_view text, ChartRequest& req, std::vector<RequestMember>* members) {
    Pass pass;
    json::Reader r(text);
    auto syntax_fault = [&]() -> Pass& {
        if (pass.records_error.message.empty()) pass.records_error = r.error();
        pass.records_ok = false;
        pass.object_ok = false;
        if (members != nullptr) members->clear();
        return pass;
    };

    r.skip_ws();
    if (r.at_end()) {
        r.fail(json::faults::EOF_VALUE);
        return syntax_fault();
    }
    if (r.peek() != '{') {
        std::string message;
        std::size_t at = 0;
        if (!type_fault(r, "struct All", 0, message, at)) return syntax_fault();
        records_fault(pass, r, std::move(message), at);
        return pass;
    }

    FieldFaults<DATA_FIELD_COUNT> data_faults;
    FieldFaults<OPTION_FIELD_COUNT> option_faults;
    bool records_live = true;  // no fault of the title yet
    bool have_title = false;
    std::string key;

    json::Reader::Step step = r.open_object(0);
    for (; step == json::Reader::Step::Item; step = r.after_member()) {
        if (!r.read_key(key)) return syntax_fault();
        r.skip_ws();
        const std::size_t value_start = r.pos();

        const FieldRule* rule = nullptr;
        if (records_live && key == "title") {
            if (have_title) {
                records_fault(pass, r, "duplicate field `title`", r.pos());
                records_live = false;
            } else {
                have_title = true;
                if (r.peek() != '"' || r.at_end()) {
                    std::string message;
                    std::size_t at = 0;
                    if (!type_fault(r, "a string", 1, message, at)) return syntax_fault();
                    records_fault(pass, r, std::move(message), at);
                    records_live = false;
                } else if (!r.read_string(req.title)) {
                    return syntax_fault();
                }
            }
        } else if (records_live) {
            rule = find_field_rule(key);
        }

        if (rule != nullptr && r.peek() == '{' && is_method_field(key)) {
            // The chart method's argument object under a key that is also a
            // field: the field keeps its default, the method step runs it.
            if (!r.skip_value(1)) return syntax_fault();
            rule = nullptr;
        }
        if (rule != nullptr) {
            std::string fault;
            if (!rule->read(req, r, fault)) return syntax_fault();
            if (rule->group == FieldGroup::Data) data_faults.note(*rule, std::move(fault));
            else option_faults.note(*rule, std::move(fault));
        } else if (r.pos() == value_start) {
            // A key nobody reads here, or a value after a fault of the title:
            // still checked to the end, for its syntax faults.
            if (!r.skip_value(1)) return syntax_fault();
        }
        if (members != nullptr) members->push_back({key, text.substr(value_start, r.pos() - value_start)});
    }
    if (step == json::Reader::Step::Fault) return syntax_fault();

    // The reader has just passed the closing brace: columns name the brace itself.
    const std::size_t closing_brace = r.pos();
    if (records_live) {
        records_live = false;
        if (!data_faults.first.empty()) records_fault(pass, r, std::move(data_faults.first), closing_brace);
        else if (!option_faults.first.empty()) records_fault(pass, r, std::move(option_faults.first), closing_brace);
        else records_live = true;
    }

    r.skip_ws();
    if (!r.at_end()) {
        r.fail_at("trailing characters", r.pos() + 1);
        return syntax_fault();
    }
    pass.records_ok = records_live;
    pass.object_ok = true;
    return pass;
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
    Pass pass = read_pass(text, out, nullptr);
    if (pass.records_ok) return true;
    error = pass.records_error;
    const std::size_t first = first_non_finite_token(text);
    if (first == std::string_view::npos) return false;
    const std::string cleaned = sanitize_from(text, first);
    out = ChartRequest{};
    pass = read_pass(cleaned, out, nullptr);
    if (pass.records_ok) return true;
    error = pass.records_error;
    return false;
}

ChartRequest parse_all(std::string_view text) {
    ChartRequest req;
    json::Error error;
    if (read_request(text, req, error)) return req;
    report(error);
    return ChartRequest{};
}

Request::Request() : is_object_(true), text_("{}") {}

Request Request::read(std::string_view text) {
    Request q;
    q.is_object_ = false;
    q.text_ = text;
    Pass pass = read_pass(text, q.records_, &q.members_);
    if (!pass.records_ok) {
        // As `read_request`: a refused text is read once more, cleaned, when it
        // holds a non-finite token; the clean-up of a text without one (every
        // text that reads as JSON) changes nothing.
        const std::size_t first = first_non_finite_token(text);
        if (first != std::string_view::npos) {
            q.cleaned_ = std::make_unique<std::string>(sanitize_from(text, first));
            q.text_ = *q.cleaned_;
            q.records_ = ChartRequest{};
            q.members_.clear();
            pass = read_pass(q.text_, q.records_, &q.members_);
        }
    }
    q.is_object_ = pass.object_ok;
    if (!pass.records_ok) {
        q.records_ = ChartRequest{};
        q.fault_ = pass.records_error;
    }
    return q;
}

ChartRequest& Request::records() {
    if (fault_ && !reported_) {
        reported_ = true;
        report(*fault_);
    }
    return quiet_records();
}

ChartRequest& Request::quiet_records() {
    if (numbered_labels_) {
        records_.args.labels = numbered_labels_->texts();
        numbered_labels_.reset();
    }
    return records_;
}

void Request::set_numbered_labels(NumberedTexts labels) { numbered_labels_ = std::move(labels); }

std::optional<NumberedTexts> Request::take_numbered_labels() { return std::exchange(numbered_labels_, std::nullopt); }

Request Request::of_records(ChartRequest records) {
    Request q;
    q.records_ = std::move(records);
    q.text_ = {};
    return q;
}

void Request::add_member(std::string key, std::string value_json) {
    const std::string& text = written_.emplace_back(std::move(value_json));
    members_.push_back({std::move(key), text});
}

void Request::add_list_member(std::string key, std::function<void(std::string& out)> write_list) {
    pending_.emplace_back(members_.size(), std::move(write_list));
    members_.push_back({std::move(key), {}});
}

bool Request::unwritten_list(std::size_t index) const {
    for (const auto& p : pending_)
        if (p.first == index) return true;
    return false;
}

std::string_view Request::member_value(std::size_t index) const {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->first != index) continue;
        std::string& text = written_.emplace_back();
        it->second(text);
        members_[index].value = text;
        pending_.erase(it);
        break;
    }
    return members_[index].value;
}

std::span<const RequestMember> Request::members() const {
    while (!pending_.empty()) member_value(pending_.front().first);
    return members_;
}

const RequestMember* Request::last(std::string_view key) const {
    const std::span<const RequestMember> all = members();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

}  // namespace tarn::chart_input
