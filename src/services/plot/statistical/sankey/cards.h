// What the hover card of a Sankey mark says: a node its name and the flow
// through it, a ribbon its two ends and its weight. Written as the mark's
// attributes, which the page script's card reads when the caller gave no
// hover slot for the mark (`data-lbl` is the card's head, each `data-kv-`
// attribute one row). Every variant that draws nodes or ribbons writes them
// here, so all cards read alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/markup_writer.h"
#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey {

// The flow through each node (one entry per label): the larger of what
// enters it and what leaves it, each summed over the edges in edge order.
std::vector<double> node_totals(const SankeySpec& spec);

// ` data-lbl="<name>" data-kv-total="<total>"`, the name escaped for markup.
void put_node_card(std::string& out, std::string_view name, double total);

// ` data-idx="<index>" data-kv-weight="<weight>"`: a ribbon is a mark of its
// own, numbered after every node (edge k of a picture of n nodes is mark
// n + k), so its card never takes a node's slot. Its head, "source -> target"
// with a right arrow, is the two node marks' names: the page script names a
// mark that links two marks (its `data-src` and `data-tgt`) by theirs, so a
// page of many ribbons carries each name once (`hover::Links::by_ends`).
void put_ribbon_card(std::string& out, std::size_t index, double weight);

// A ribbon that leaves from no node mark writes its head itself:
// ` data-idx="<index>" data-lbl="<source> -> <target>" data-kv-weight="<weight>"`.
void put_named_ribbon_card(std::string& out, std::size_t index, std::string_view source, std::string_view target,
                           double weight);

// The node names escaped for markup, once each: a node's card and its text
// label share them.
std::vector<std::string> card_names(const SankeySpec& spec);

// The same cards written through a markup writer, the node's from a name
// escaped by `card_names`: the mark so far (up to `at`) is kept, the card is
// written after it, and the position returned has room for `then` more bytes.
char* put_node_card(common::MarkupWriter& w, char* at, std::string_view escaped_name, double total,
                    std::size_t then);
char* put_ribbon_card(common::MarkupWriter& w, char* at, std::size_t index, double weight, std::size_t then);

inline std::size_t ribbon_index(const SankeySpec& spec, std::size_t edge) { return spec.labels.size() + edge; }

}  // namespace tarn::sankey
