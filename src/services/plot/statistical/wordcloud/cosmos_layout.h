// The star map of the cosmos word cloud before anything is written: one node
// per word on a sunflower spiral (the most frequent word at the centre) and
// the curved links, either the caller's or each word's links to its two
// nearest words; and apart from them the fixed field of faint stars, which
// depends only on the picture size. The cosmos renderer writes what this
// computes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::wordcloud::cosmos {

// What the layout reads of the render input, as plain values.
struct CosmosInput {
    std::size_t word_count = 0;
    std::span<const double> frequencies;
    std::int32_t width = 900;
    std::int32_t height = 500;
    bool has_title = false;
    double max_font = 72;
    std::span<const std::int32_t> edges_i;
    std::span<const std::int32_t> edges_j;
    std::span<const double> edges_w;
};

// A node, indexed by word number.
struct CosmosNode {
    double x = 0;
    double y = 0;
    double r = 0;
};

struct CosmosStar {
    double cx = 0;
    double cy = 0;
    double r = 0;
    double opacity = 0;
};

// A quadratic curve from node a to node b through the control point (qx, qy),
// coloured by palette entry `colour` (a word number).
struct CosmosLink {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    double qx = 0;
    double qy = 0;
    std::uint32_t colour = 0;
    double width = 0;
    double opacity = 0;
};

struct CosmosLayout {
    std::size_t n = 0;       // nodes: the shorter of the word and frequency lists
    double total_eff = 1;    // the sum of every frequency when above 1, else 1
    std::vector<CosmosNode> nodes;
    std::vector<std::uint32_t> order;  // node numbers, greatest frequency first (NaN last)
    std::vector<CosmosLink> links;
};

// The field of a width x height picture: between 90 and 450 stars from a fixed
// linear congruential sequence, the same on every page of that size.
std::vector<CosmosStar> star_field(std::int32_t width, std::int32_t height);

// The whole layout; with no nodes only `n` (0) is set.
CosmosLayout layout(const CosmosInput& in);

}  // namespace tarn::wordcloud::cosmos
