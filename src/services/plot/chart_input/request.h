// The request of one chart call, read once.
//
// A chart builder receives it and never reads the request text itself:
//
//   html::Page build(chart_input::Request& request) {
//       auto& [args, title, opts] = request.records();  // the title, ChartArgs, ChartOpts
//       ...
//       // A key of the family's own, read through the kit's reader from its
//       // value as it stands in the request:
//       if (const chart_input::RequestMember* m = request.last("layout")) {
//           std::optional<json::Value> layout = json::parse(m->value);
//       }
//   }
//
// The text is read in one pass: recognised keys go straight into their record
// fields, every other value is checked and its place noted, so that later
// readers (the family's own keys, the chart-method keys of the dispatcher) read
// a member's value where it stands instead of reading the whole text again.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"
#include "services/plot/chart_input/types.h"

namespace tarn::chart_input {

// One member of the request object: its key (unescaped) and its value's JSON
// text, a view of `Request::text()`.
struct RequestMember {
    std::string key;
    std::string_view value;
};

class Request {
public:
    // The request of an empty object: empty title, every field absent, no members.
    Request();

    // Reads `text` once. Never fails; a text the records cannot be read from
    // gives the defaults (see `records`). `text` must outlive the request.
    static Request read(std::string_view text);

    // A request that a caller fills itself from typed data instead of a text
    // (the fast call): `records` as they are, then the members one by one in
    // the order a request text would hold them. A member's value is given as
    // its JSON text, or, for a list, as a writer of that text, which runs only
    // when the member's value is read.
    static Request of_records(ChartRequest records);
    void add_member(std::string key, std::string value_json);
    void add_list_member(std::string key, std::function<void(std::string& out)> write_list);
    // Labels the caller read as numbered texts, standing for the records'
    // `labels`: a builder that groups its values by label takes them before
    // it asks for the records (`take_numbered_labels`); for any other builder
    // `records` holds them as plain `labels`.
    void set_numbered_labels(NumberedTexts labels);
    std::optional<NumberedTexts> take_numbered_labels();

    // The title and both records, to be taken apart (and moved from) by the
    // builder. When the text did not read, the defaults; the first call then
    // writes the reader's diagnostic line
    //   tarnwick: failed to parse chart input JSON ({fault} at line L column C), using defaults
    // so that a builder which reads a shape of its own (and never asks for the
    // records) stays silent, as it always was.
    ChartRequest& records();
    // The same without the diagnostic line, for a builder whose unreadable
    // request draws its page of defaults without a word.
    ChartRequest& quiet_records();

    // The fault of a text the records could not be read from.
    const std::optional<json::Error>& fault() const { return fault_; }

    // Whether the text (after the clean-up of non-finite tokens, when it needed
    // one) is one well-formed JSON object: then `members` lists it.
    bool is_object() const { return is_object_; }

    // Every member in text order, repeated keys included; empty when the text
    // is not one well-formed object.
    std::span<const RequestMember> members() const;
    // The last member named `key`, or null.
    const RequestMember* last(std::string_view key) const;

    // For a reader that wants the values of a few members only (the
    // dispatcher's chart-method keys): the number of members, the key of each,
    // and the value text of one (written now when it was still to be written).
    std::size_t member_count() const { return members_.size(); }
    const std::string& member_key(std::size_t index) const { return members_[index].key; }
    std::string_view member_value(std::size_t index) const;
    // Whether member `index` is a list whose text is not written yet (a reader
    // to whom any list is as good as another need not have it written).
    bool unwritten_list(std::size_t index) const;

    // The text the members are views of: the caller's text, or its cleaned
    // copy (empty for a request filled from typed data).
    std::string_view text() const { return text_; }

private:
    ChartRequest records_;
    std::optional<NumberedTexts> numbered_labels_;
    std::optional<json::Error> fault_;
    bool reported_ = false;
    bool is_object_ = false;
    std::unique_ptr<std::string> cleaned_;  // held apart, so that views of it survive a move
    std::string_view text_;
    // Members whose value text is still to be written hold an empty view and
    // their writer; the texts written live in `written_`.
    mutable std::vector<RequestMember> members_;
    mutable std::vector<std::pair<std::size_t, std::function<void(std::string&)>>> pending_;
    mutable std::deque<std::string> written_;
};

}  // namespace tarn::chart_input
