/*
 * Resolves a family word to its row in a fixed table and uses that row to pick the builder from a
 * parallel list filled elsewhere. An index grouped by word length is built at compile time, so a
 * look-up walks one short run of rows. Row numbers tie the two lists together, so reordering the
 * words changes which builder a row must hold.
 */
#include "services/plot/statistical/chart_registry.h"

#include <array>
#include <cstdint>

namespace tarn::chart_registry {
namespace {

// Every family word, in its fixed order.
constexpr std::string_view WORDS[] = {
    "bar",
    "line",
    "lineplot",
    "multiline",
    "scatter",
    "scatterternary",
    "hist",
    "histogram",
    "box",
    "boxplot",
    "violin",
    "heatmap",
    "pie",
    "donut",
    "funnel",
    "treemap",
    "sunburst",
    "icicle",
    "sankey",
    "grouped_bar",
    "stacked_bar",
    "area",
    "stackplot",
    "joint",
    "jointplot",
    "bivariate",
    "splom",
    "bubble",
    "hexbin",
    "kde",
    "density",
    "ridgeline",
    "correlogram",
    "circle_pack",
    "venn",
    "dendrogram",
    "chord",
    "arc_diagram",
    "hive",
    "circos",
    "parallel",
    "parcats",
    "gauge",
    "waterfall",
    "radar",
    "polar",
    "orbita",
    "pulse",
    "plot_web",
    "lollipop",
    "dumbbell",
    "gantt",
    "eventplot",
    "slope",
    "bullet",
    "candlestick",
    "wordcloud",
    "facet",
    "facetgrid",
    "facet_grid",
    "small_multiples",
};
constexpr std::size_t WORD_COUNT = std::size(WORDS);
static_assert(WORD_COUNT == 61);

constexpr std::size_t LONGEST_WORD = 15;

// The word rows ordered by word length, and where each length's rows start, so
// a look-up compares only words of the caller's length.
struct ByLength {
    std::array<std::uint8_t, WORD_COUNT> rows{};
    // One entry past the longest length closes the last run, so start[len + 1] can be read for a
    // 15-byte word too.
    std::array<std::uint8_t, LONGEST_WORD + 2> start{};
};

constexpr ByLength group_by_length() {
    ByLength g;
    std::size_t next = 0;
    for (std::size_t len = 0; len <= LONGEST_WORD; ++len) {
        g.start[len] = static_cast<std::uint8_t>(next);
        for (std::size_t row = 0; row < WORD_COUNT; ++row) {
            // Rows are scanned in table order for each length, so length 3 collects rows 0, 8, 12
            // and 29 (bar, box, pie, kde), giving start[3] = 0 and start[4] = 4.
            if (WORDS[row].size() == len) g.rows[next++] = static_cast<std::uint8_t>(row);
        }
    }
    g.start[LONGEST_WORD + 1] = static_cast<std::uint8_t>(next);
    return g;
}

constexpr ByLength BY_LENGTH = group_by_length();
// A longer word would match no length in the loop and be left out of the rows, making this total
// fall short.
static_assert(BY_LENGTH.start[LONGEST_WORD + 1] == WORD_COUNT, "a word is longer than 15 bytes");

}  // namespace

std::span<const std::string_view> words() { return WORDS; }

std::optional<std::size_t> word_index(std::string_view word) {
    // Must come before the reads of start: a 16-byte word would index start[17], past its end.
    if (word.size() > LONGEST_WORD) return std::nullopt;
    const std::size_t from = BY_LENGTH.start[word.size()];
    const std::size_t to = BY_LENGTH.start[word.size() + 1];
    for (std::size_t i = from; i < to; ++i) {
        if (WORDS[BY_LENGTH.rows[i]] == word) return BY_LENGTH.rows[i];
    }
    return std::nullopt;
}

ChartBuilder dispatch(std::string_view word) {
    const std::optional<std::size_t> row = word_index(word);
    if (!row) return nullptr;
    // The row may exist while its builder is null, so callers check the result either way.
    return detail::installed_builders()[*row];
}

ChartBuilder function_body(std::string_view name) { return detail::installed_function(name); }

}  // namespace tarn::chart_registry
