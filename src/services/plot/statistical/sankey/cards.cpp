#include "services/plot/statistical/sankey/cards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::sankey {

namespace {

constexpr std::string_view NODE_HEAD = " data-lbl=\"";
constexpr std::string_view NODE_TOTAL = "\" data-kv-total=\"";
constexpr std::string_view RIBBON_HEAD = " data-idx=\"";
constexpr std::string_view RIBBON_NAME = "\" data-lbl=\"";
constexpr std::string_view ARROW = " &#8594; ";  // a right arrow, kept ASCII on the page
constexpr std::string_view RIBBON_WEIGHT = "\" data-kv-weight=\"";
// Room for the fixed parts of a card and its index (its number has its own).
constexpr std::size_t CARD_ROOM = 96;

// The card's one row, its last attribute: `row` closes the attribute before
// it and opens the row's, the value and a closing quote follow.
void put_last_row(std::string& out, std::string_view row, double value) {
    out += row;
    kit::put_num_label(out, value);
    out += '"';
}

}  // namespace

std::vector<double> node_totals(const SankeySpec& spec) {
    const std::size_t n = spec.labels.size();
    const std::size_t m = spec.edge_count();
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    std::vector<double> in(n, 0.0), out(n, 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        if (valid(spec.sources[k])) out[static_cast<std::size_t>(spec.sources[k])] += spec.weights[k];
        if (valid(spec.targets[k])) in[static_cast<std::size_t>(spec.targets[k])] += spec.weights[k];
    }
    // A NaN on either side is what the card shows: the flow is not known.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::isnan(in[i]) || std::isnan(out[i]) ? std::nan("") : std::max(in[i], out[i]);
    return out;
}

std::vector<std::string> card_names(const SankeySpec& spec) {
    std::vector<std::string> names;
    names.reserve(spec.labels.size());
    for (const std::string& label : spec.labels) names.push_back(kit::escape_xml(label));
    return names;
}

void put_node_card(std::string& out, std::string_view name, double total) {
    out += NODE_HEAD;
    kit::escape_xml(out, name);
    put_last_row(out, NODE_TOTAL, total);
}

void put_ribbon_card(std::string& out, std::size_t index, double weight) {
    out += RIBBON_HEAD;
    kit::put_uint(out, index);
    put_last_row(out, RIBBON_WEIGHT, weight);
}

void put_named_ribbon_card(std::string& out, std::size_t index, std::string_view source, std::string_view target,
                           double weight) {
    out += RIBBON_HEAD;
    kit::put_uint(out, index);
    out += RIBBON_NAME;
    kit::escape_xml(out, source);
    out += ARROW;
    kit::escape_xml(out, target);
    put_last_row(out, RIBBON_WEIGHT, weight);
}

namespace {

// The card's last row through a markup writer, its number written in place:
// `row`, the value, a closing quote, and room for `then` more bytes after.
char* put_last_row(common::MarkupWriter& w, char* at, std::string_view row, double value, std::size_t then) {
    at = common::put(at, row);
    if (char* end = kit::write_num_label(at, value)) {
        *end++ = '"';
        return end;
    }
    std::string number;
    kit::put_num_label(number, value);
    w.keep(at);
    at = w.room(number.size() + 1 + then);
    at = common::put(at, number);
    *at++ = '"';
    return at;
}

}  // namespace

char* put_node_card(common::MarkupWriter& w, char* at, std::string_view escaped_name, double total,
                    std::size_t then) {
    w.keep(at);
    at = w.room(escaped_name.size() + CARD_ROOM + kit::NUM_LABEL_ROOM + then);
    at = common::put(at, NODE_HEAD);
    at = common::put(at, escaped_name);
    return put_last_row(w, at, NODE_TOTAL, total, then);
}

char* put_ribbon_card(common::MarkupWriter& w, char* at, std::size_t index, double weight, std::size_t then) {
    w.keep(at);
    at = w.room(CARD_ROOM + kit::NUM_LABEL_ROOM + then);
    at = common::put(at, RIBBON_HEAD);
    at = common::put_uint(at, index);
    return put_last_row(w, at, RIBBON_WEIGHT, weight, then);
}

}  // namespace tarn::sankey
