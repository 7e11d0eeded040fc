// Family words to chart builders, for the charts made of other charts (facets,
// joint plots): "hist" or "scatter" in, the family's builder out. The words are
// short family names and their aliases, not the function-table names.
//
// The 61 words and their order are fixed here; the builders are handed in by
// the families' installs (each fills its words by name), so this table knows
// no family and every family can use it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/records/records.h"

namespace tarn::chart_registry {

// A chart builder: the request, read once, in; its page out. Never fails.
using ChartBuilder = records::ChartBuilder;

// Every family word, in table order.
std::span<const std::string_view> words();

// The row of `word` in `words()`, or nothing. The word is matched exactly and
// case-sensitively over its whole length: no trimming, folding, language
// prefix or snake_case conversion. Allocates nothing and hashes nothing.
std::optional<std::size_t> word_index(std::string_view word);

// The builder of the family the word names, or nullptr. A family that is not
// part of the library yet finds nothing. The first call runs the installs;
// after that a look-up allocates nothing and hashes nothing.
ChartBuilder dispatch(std::string_view word);

// The body that the installs gave the function-table row named exactly
// `name`, or nullptr when no install gave one (a family not built yet). For
// builders that hand a request on to another family's entry by name, without
// including that family.
ChartBuilder function_body(std::string_view name);

namespace detail {

// The builder of each word (null where no install gave one), in the order of
// `words()`, once every install has run; the first call runs them. Defined by
// the registries, which own the tables that installs fill.
std::span<const ChartBuilder> installed_builders();

// The installed body of a function-table row, or nullptr; also defined by the
// registries.
ChartBuilder installed_function(std::string_view name);

}  // namespace detail

}  // namespace tarn::chart_registry
