#include "services/plot/statistical/sankey/cards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::sankey {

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

void put_node_card(std::string& out, std::string_view name, double total) {
    out += " data-lbl=\"";
    kit::escape_xml(out, name);
    out += "\" data-kv-total=\"";
    kit::put_num_label(out, total);
    out += '"';
}

void put_ribbon_card(std::string& out, std::size_t index, std::string_view source, std::string_view target,
                     double weight) {
    out += " data-idx=\"";
    kit::put_uint(out, index);
    out += "\" data-lbl=\"";
    kit::escape_xml(out, source);
    out += " &#8594; ";  // a right arrow, kept ASCII on the page
    kit::escape_xml(out, target);
    out += "\" data-kv-weight=\"";
    kit::put_num_label(out, weight);
    out += '"';
}

namespace {

char* put_card(common::MarkupWriter& w, char* at, const std::string& card, std::size_t then) {
    w.keep(at);
    at = w.room(card.size() + then);
    return common::put(at, card);
}

}  // namespace

char* put_node_card(common::MarkupWriter& w, char* at, std::string& scratch, std::string_view name, double total,
                    std::size_t then) {
    scratch.clear();
    put_node_card(scratch, name, total);
    return put_card(w, at, scratch, then);
}

char* put_ribbon_card(common::MarkupWriter& w, char* at, std::string& scratch, std::size_t index,
                      std::string_view source, std::string_view target, double weight, std::size_t then) {
    scratch.clear();
    put_ribbon_card(scratch, index, source, target, weight);
    return put_card(w, at, scratch, then);
}

}  // namespace tarn::sankey
