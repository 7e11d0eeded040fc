#include "services/plot/statistical/chart_registry.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/facet/basic.h"

namespace tarn::chart_registry {
namespace {

struct DispatchRow {
  std::string_view word;
  ChartBuilder build;
};

// Every family word. A row whose builder is nullptr names a family that is not
// part of the library yet; it answers nothing until its builder is filled in
// here (and the family's build header included above).
constexpr DispatchRow kRows[] = {
    {"bar", &bar::build},
    {"line", nullptr},
    {"lineplot", nullptr},
    {"multiline", nullptr},
    {"scatter", nullptr},
    {"scatterternary", nullptr},
    {"hist", nullptr},
    {"histogram", nullptr},
    {"box", nullptr},
    {"boxplot", nullptr},
    {"violin", nullptr},
    {"heatmap", nullptr},
    {"pie", nullptr},
    {"donut", nullptr},
    {"funnel", nullptr},
    {"treemap", nullptr},
    {"sunburst", nullptr},
    {"icicle", nullptr},
    {"sankey", nullptr},
    {"grouped_bar", nullptr},
    {"stacked_bar", nullptr},
    {"area", nullptr},
    {"stackplot", nullptr},
    {"joint", nullptr},
    {"jointplot", nullptr},
    {"bivariate", nullptr},
    {"splom", nullptr},
    {"bubble", nullptr},
    {"hexbin", nullptr},
    {"kde", nullptr},
    {"density", nullptr},
    {"ridgeline", nullptr},
    {"correlogram", nullptr},
    {"circle_pack", nullptr},
    {"venn", nullptr},
    {"dendrogram", nullptr},
    {"chord", nullptr},
    {"arc_diagram", nullptr},
    {"hive", nullptr},
    {"circos", nullptr},
    {"parallel", nullptr},
    {"parcats", nullptr},
    {"gauge", nullptr},
    {"waterfall", nullptr},
    {"radar", nullptr},
    {"polar", nullptr},
    {"orbita", nullptr},
    {"pulse", nullptr},
    {"plot_web", nullptr},
    {"lollipop", nullptr},
    {"dumbbell", nullptr},
    {"gantt", nullptr},
    {"eventplot", nullptr},
    {"slope", nullptr},
    {"bullet", nullptr},
    {"candlestick", nullptr},
    {"wordcloud", nullptr},
    {"facet", &facet::basic::build},
    {"facetgrid", &facet::basic::build},
    {"facet_grid", &facet::basic::build},
    {"small_multiples", &facet::basic::build},
};
constexpr std::size_t kRowCount = std::size(kRows);
static_assert(kRowCount == 61);

constexpr std::size_t kLongestWord = 15;

// The rows ordered by word length, and where each length's rows start, so a
// look-up compares only words of the caller's length.
struct ByLength {
  std::array<DispatchRow, kRowCount> rows{};
  std::array<std::uint8_t, kLongestWord + 2> start{};
};

constexpr ByLength group_by_length() {
  ByLength g;
  std::size_t next = 0;
  for (std::size_t len = 0; len <= kLongestWord; ++len) {
    g.start[len] = static_cast<std::uint8_t>(next);
    for (const DispatchRow& row : kRows) {
      if (row.word.size() == len) g.rows[next++] = row;
    }
  }
  g.start[kLongestWord + 1] = static_cast<std::uint8_t>(next);
  return g;
}

constexpr ByLength kByLength = group_by_length();
static_assert(kByLength.start[kLongestWord + 1] == kRowCount, "a word is longer than 15 bytes");

}  // namespace

ChartBuilder dispatch(std::string_view word) {
  if (word.size() > kLongestWord) return nullptr;
  const std::size_t from = kByLength.start[word.size()];
  const std::size_t to = kByLength.start[word.size() + 1];
  for (std::size_t i = from; i < to; ++i) {
    if (kByLength.rows[i].word == word) return kByLength.rows[i].build;
  }
  return nullptr;
}

}  // namespace tarn::chart_registry
