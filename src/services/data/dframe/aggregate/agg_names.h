// The aggregation names the frame methods accept, one table per family of
// methods. A name outside its table is refused before any work, so a
// misspelt or foreign name ("median", "var", "Sum") never answers with
// another aggregation's numbers.
#pragma once

#include <span>
#include <string_view>

#include "services/data/generic/word_table.h"

namespace tarn::dframe {

enum class Agg : unsigned char { Count, Sum, Min, Max, Mean, Std };

using AggWord = generic::Word<Agg>;

// Group-by `agg` and `transform`.
inline constexpr AggWord GROUP_AGGS[] = {{"count", Agg::Count}, {"sum", Agg::Sum}, {"min", Agg::Min},
                                         {"max", Agg::Max},     {"std", Agg::Std}, {"mean", Agg::Mean}};
// Whole-column aggregates: frame `agg`, `resample` and `pivot`.
inline constexpr AggWord COLUMN_AGGS[] = {
    {"count", Agg::Count}, {"sum", Agg::Sum}, {"min", Agg::Min}, {"max", Agg::Max}, {"mean", Agg::Mean}};

// The aggregation `name` stands for among `words`; otherwise throws
// FrameValueError "{method}: unknown aggregation '{name}', expected one of
// count/sum/...".
Agg agg_named(std::span<const AggWord> words, std::string_view name, std::string_view method);

}  // namespace tarn::dframe
